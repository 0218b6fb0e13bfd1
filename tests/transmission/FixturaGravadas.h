#pragma once
// Four declarations written by the delivery writer under "Declaracoes
// Gravadas", one of them with its receipt.
#include "FixturaRecibo.h"

// Four written files: 11.222.333/0001-81 "Zeta" June original (with its
// receipt) and amending, and May original; 11.444.777/0001-61 "Alfa" June.
struct QuatroGravadas : FixturaRecibo {
    QuatroGravadas()
    {
        const qint64 id = declaracao.IdDeclaracao;
        const auto grava = [&](const char* sql, QString* arquivo) {
            executa(QString::fromLatin1(sql), {id});
            recarrega();
            if (!gravaDeclaracao())
                qFatal("not written");
            *arquivo = arquivoDec;
        };
        grava("UPDATE DECLARACAO SET No_Nome_Empresarial = 'Zeta Ltda' WHERE Id_Declaracao = ?", &zetaJunho);
        if (!gravaRecibo(arquivoRec))
            qFatal("no receipt");
        grava("UPDATE DECLARACAO SET In_Retificadora = 1 WHERE Id_Declaracao = ?", &zetaJunhoRetif);
        grava("UPDATE DECLARACAO SET In_Retificadora = 0, In_mofg = '201605', Da_Periodo_Final = '3105' "
              "WHERE Id_Declaracao = ?",
              &zetaMaio);
        grava("UPDATE DECLARACAO SET In_mofg = '201606', Da_Periodo_Final = '3006', Nu_CNPJ = '11444777000161', "
              "No_Nome_Empresarial = 'Alfa SA' WHERE Id_Declaracao = ?",
              &alfaJunho);
        gravadas = QDir(raiz.path()).filePath(PastaDeclaracoesGravadas);
    }

    QString zetaJunho, zetaJunhoRetif, zetaMaio, alfaJunho, gravadas;
};

