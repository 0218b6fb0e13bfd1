/*
 * Extends FixturaDebitos with a June 2016 declaration that has a named company, a representative
 * and one IPI debt partly paid. gravaDeclaracao writes it as a delivery file under a temporary
 * root. It must run before gravaRecibo, because it sets the paths and derives the receipt number
 * from the written file. atrasado turns the receipt into a late delivery with a notification and a
 * fine, and tests may edit recibo before writing it.
 */
#pragma once
// A written declaration under "Declaracoes Gravadas" with the receipt the
// authority would leave beside it: the ".dec" comes from the delivery
// writer, the ".rec" from the receipt writer with the number VA5 accepts.
#include "ArquivoRecibo.h"
#include "FixturaDebitos.h"
#include "GravaArquivoEntrega.h"
#include "Inicializacao.h"
#include "NomeArquivoEntrega.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class FixturaRecibo : public FixturaDebitos {
public:
    // June 2016, an IPI debt of 1.000,00 with 400,00 paid.
    FixturaRecibo()
    {
        executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'Indústria São João Ltda', In_PJ_Inativa = 0 "
                "WHERE Id_Declaracao = ?",
                {declaracao.IdDeclaracao});
        executa("UPDATE REPRESENTANTE_RESPONSAVEL SET No_Representante = 'Maria Conceição Araújo', "
                "Nu_CPF_Representante = '52998224725', Nu_DDD_Telefone_Representante = '11', "
                "Nu_Telefone_Representante = '988887777', Nu_Ramal_Representante = '210', "
                "No_Email_Representante = 'maria@saojoao.com.br' WHERE Id_Declaracao = ?",
                {declaracao.IdDeclaracao});
        // The debt's id is kept so the next statement can set its DARF payment.
        const qint64 ipi = debito(Debito(QStringLiteral("03"), QStringLiteral("066801"), QStringLiteral("M"),
                                         reais("1000,00")));
        executa("UPDATE DEBITO SET Va_Pagamentos_DARF = ? WHERE Id_Debito = ?", {reais("400,00").paraColuna(), ipi});
        recarrega();
    }

    // Writes the ".dec" into its folder; the receipt data then carries the
    // number VA5 accepts for it.
    bool gravaDeclaracao()
    {
        // Folder and file names are computed from the declaration on each call, so edits made
        // before a call change where its files land.
        const NomesEntrega nomes = NomeArquivoEntrega(banco(), declaracao);
        if (!nomes.ok())
            return false;
        pasta = QDir(raiz.path()).filePath(PastaDeclaracoesGravadas + QLatin1Char('/') + nomes.pasta);
        QDir().mkpath(pasta);
        arquivoDec = QDir(pasta).filePath(nomes.arquivo);
        arquivoRec = QDir(pasta).filePath(nomes.recibo);
        ProgressoNulo progresso;
        if (!GravaArquivoEntrega(banco(), declaracao.IdDeclaracao, arquivoDec, progresso).gravado)
            return false;
        QFile dec(arquivoDec);
        if (!dec.open(QIODevice::ReadOnly))
            return false;
        // The control value is the 10 bytes at offset 101 of the written file's first line.
        // NumeroRecibo ties it to the CNPJ and the reception moment.
        valorControle = QString::fromLatin1(dec.readLine().mid(101, 10));
        recibo.numero = NumeroRecibo(declaracao.CNPJ, valorControle, recibo.recepcao);
        return true;
    }

    bool gravaRecibo(const QString& caminho)
    {
        QString erro;
        const std::optional<QByteArray> bytes = MontaArquivoRecibo(recibo, &erro);
        QFile arquivo(caminho);
        // Fails when the receipt data is refused, the file cannot be opened or fewer bytes are
        // written than were built. The refusal text in erro is not returned.
        return bytes && arquivo.open(QIODevice::WriteOnly) && arquivo.write(*bytes) == bytes->size();
    }

    // A receipt of a late delivery, three months after the deadline: model
    // 1, fine of 20% on the base.
    void atrasado()
    {
        // Reception moves to 17 October 2016. The fine and the DARF of 200,00 are 20% of the
        // 1.000,00 IPI debt.
        recibo.recepcao = MomentoRecepcao(QDate(2016, 10, 17), QTime(9, 12, 5));
        NotificacaoRecibo n;
        n.modelo = QStringLiteral("1");
        n.mesesAtraso = 3;
        n.valorMulta = reais("200,00");
        n.indicador = QStringLiteral("1");
        n.vencimentoDarf = QStringLiteral("20161116");
        n.valorDarf = reais("200,00");
        n.periodoDarf = QStringLiteral("20161017");
        n.prazoFinal = QStringLiteral("20160722");
        n.matricula = QStringLiteral("01234567");
        n.local = QStringLiteral("Brasília - DF");
        n.nomeAuditor = QStringLiteral("Auditor-Fiscal Responsável pelo Lançamento Automático");
        n.cargo = QStringLiteral("Auditor-Fiscal da Zentaria do Brasil");
        n.orgaoDeclarante = QStringLiteral("1234567");
        n.municipioDeclarante = QStringLiteral("7107");
        recibo.notificacao = n;
        // multa is set together with notificacao; MontaArquivoRecibo refuses a notification that
        // has no fine control.
        recibo.multa = ControleMulta{20, reais("200,00")};
    }

    QTemporaryDir raiz;
    QString pasta;
    QString arquivoDec;
    QString arquivoRec;
    QString valorControle;
    // Defaults to an on-time receipt on 13 July 2016 at 14:25:36, with one control line. It has no
    // number, certificate CNPJ, message, notification or fine. gravaDeclaracao fills in the
    // number.
    DadosRecibo recibo{QStringLiteral("0306000001"),
                       MomentoRecepcao(QDate(2016, 7, 13), QTime(14, 25, 36)),
                       {},
                       QStringLiteral("1"),
                       QStringLiteral("99"),
                       QStringLiteral("999"),
                       {},
                       {QStringLiteral("CONTROLE DE TRANSMISSAO 0001")},
                       {},
                       std::nullopt,
                       std::nullopt};
};
