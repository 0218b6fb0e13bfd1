/*
 * Test fixture that extends FixturaRecibo with four companies for the month overview tests, all
 * set up in the constructor. The constructor first writes the base declaration and its receipt. It
 * then inserts three DECLARACAO rows through a local lambda, plus one DEBITO row tied to the
 * amending declaration. It also plants a declaration file with unreadable contents under the
 * saved-declarations folder. Any failed step ends the process with qFatal.
 */
#pragma once
// The companies of the month overview's tests.
#include "FixturaRecibo.h"

#include <QDir>
#include <QFile>

namespace {

// CNPJs that tests use to pick out rows; Gravada is the company whose declaration and receipt are
// written.
const QString Gravada = QStringLiteral("11222333000181");
const QString Retificadora = QStringLiteral("11444777000161");
const QString SemDeclaracao = QStringLiteral("11444777000242");
const QString Danificada = QStringLiteral("11444777000323");

} // namespace

// Four companies for June 2016: written and received on time, amending
// without a file (debts of 100.000,00), only a May declaration, a
// damaged file.
struct EmpresasSituacao : FixturaRecibo {
    EmpresasSituacao()
    {
        // A constructor cannot use QVERIFY, so a failed setup aborts the whole test run.
        if (!gravaDeclaracao() || !gravaRecibo(arquivoRec))
            qFatal("not written");
        // Inserts a declaration with fixed period fields and names the company "Empresa " plus the
        // last six CNPJ digits, e.g. "Empresa 000161". The result of executa, as an integer, is
        // what the debt row below uses as Id_Declaracao.
        const auto declaracao = [&](const QString& cnpj, const QString& mes, int retificadora) {
            return executa("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                           "Da_Periodo_Inicial, Da_Periodo_Final, In_Retificadora, No_Nome_Empresarial) "
                           "VALUES (?, ?, '0', '00000000', '01', '3006', ?, ?)",
                           {cnpj, mes, retificadora, QStringLiteral("Empresa ") + cnpj.right(6)})
                .toLongLong();
        };
        const qint64 retif = declaracao(Retificadora, QStringLiteral("201606"), 1);
        // The only debt in the fixture. Two months late, this base gives the R$ 4.000,00 fine the
        // tests expect (2% × 2 × 100.000,00).
        executa("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
                "Va_Debito) VALUES (?, '1', '01', '236201', 'M', ?)",
                {retif, reais("100.000,00").paraColuna()});
        // A May row only, so June shows "nenhuma" for this company.
        declaracao(SemDeclaracao, QStringLiteral("201605"), 0);
        declaracao(Danificada, QStringLiteral("201606"), 0);
        // The file sits in a folder of the same name, both following the CNPJ-TAVOM36-month-ORIGI
        // pattern.
        const QString nome = Danificada + QStringLiteral("-TAVOM36-201606-ORIGI");
        QDir(raiz.path()).mkpath(PastaDeclaracoesGravadas + '/' + nome);
        QFile lixo(QDir(raiz.path()).filePath(PastaDeclaracoesGravadas + '/' + nome + '/' + nome + ".dec"));
        // The file exists but its text is not a declaration, which is what makes the tests report
        // it as damaged.
        if (!lixo.open(QIODevice::WriteOnly) || lixo.write("TAVOM       não é uma declaração\r\n") <= 0)
            qFatal("no damaged file");
    }
    // Folder of saved declarations that Situacao::Carrega scans.
    QString gravadas() { return QDir(raiz.path()).filePath(PastaDeclaracoesGravadas); }
};
