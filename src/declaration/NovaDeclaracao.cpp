/*
 * Checks the new-declaration window's values in a fixed order, builds the stored identification
 * from them, and then either reopens a matching declaration or creates one. Creation inserts the
 * DECLARACAO row and its REPRESENTANTE_RESPONSAVEL row in one transaction, optionally copying
 * columns of the company's latest declaration. Confirma drives this whole path using the user's
 * answers to the messages.
 */
#include "NovaDeclaracao.h"

#include "ComandosBanco.h"
#include "EstadoPrograma.h"
#include "Formatacao.h"
#include "GravaLinha.h"
#include "Mensagens.h"
#include "Motor.h"
#include "RetornaDados.h"
#include "SelecaoDeclaracoes.h"
#include "Transacao.h"
#include "Validacao.h"

#include <QSqlQuery>

namespace NovaDeclaracao {

namespace {

const QString SemData = QStringLiteral("00000000");

// Positions in the DECLARACAO row (docs/database.md): the form of taxation
// and the qualification, then the company data from 34 up to the fourth
// column from the end, are what a new declaration takes from the previous one.
constexpr int ColunaFormaTributacao = 9;
constexpr int ColunaQualificacao = 10;
constexpr int PrimeiraColunaEmpresa = 34;
// For a row of 40 fields, the copy loop covers positions 34, 35 and 36 and leaves the last three
// out.
constexpr int ColunasFinaisNaoCopiadas = 3;

bool insere(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores, QSqlError* erro,
            QVariant* chave = nullptr)
{
    // The error goes to erro only when the caller passed one; the return value alone tells whether
    // the insert succeeded.
    const QSqlError e = InsereLinha(banco, tabela, valores, chave);
    if (e.isValid() && erro)
        *erro = e;
    return !e.isValid();
}

// A simplified-regime or inactive company's form "9" is not carried over:
// the new month starts from the form its qualification implies.
QVariant formaCopiada(const QSqlRecord& anterior)
{
    const QVariant forma = anterior.value(ColunaFormaTributacao);
    // Any form other than "9" is copied as it is; "9" becomes "8" when the qualification is "10"
    // and "1" otherwise.
    if (forma.toString() != QLatin1String("9"))
        return forma;
    return anterior.value(ColunaQualificacao).toString() == QLatin1String("10") ? QStringLiteral("8")
                                                                               : QStringLiteral("1");
}

QSqlRecord representante(const QSqlDatabase& banco, const QVariant& idDeclaracao)
{
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT * FROM REPRESENTANTE_RESPONSAVEL WHERE Id_Declaracao = ?"),
                              {idDeclaracao}}
                      .executa(banco);
    return q.next() ? q.record() : QSqlRecord();
}

int estiloCritica(const QString& codigo)
{
    // Only code 000015 is shown in the Ok style; every other check code is shown as critical.
    return codigo == QLatin1String("000015") ? Estilo::Ok : Estilo::Critico;
}

} // namespace

int UltimoDiaMes(int ano, int mes)
{
    switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        // For example, 2024 gives 29 for February. A month outside 1..12 falls to the default and
        // gives 31.
        return ano % 4 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

QString CriticaCNPJ(const QString& cnpj)
{
    // A blank CNPJ passes here; PrimeiraCritica turns it into 000020 itself.
    return cnpj.trimmed().isEmpty() || Validacao::ValidaCNPJ(cnpj) ? QString() : QStringLiteral("000020");
}

QString CriticaDataEvento(const QString& dataEvento, const QString& mes)
{
    // Slashes are removed first, so "15/03/2020" and "15032020" both give day "15", month "03" and
    // year "2020". With mes "03" this passes; with "04" it gives 000060.
    const QString t = QString(dataEvento).remove('/');
    const QString dia = t.left(2).trimmed();
    const QString mesEvento = t.mid(2, 2).trimmed();
    if (dia.size() != 2 || mesEvento.size() != 2 || !Validacao::ValidaData(dia + mesEvento + t.right(4)))
        return QStringLiteral("000050");
    return mesEvento == mes ? QString() : QStringLiteral("000060");
}

QString CriticaPeriodo(const QString& ano, const QString& mes)
{
    // Months are two-digit strings, so text comparison orders them: "07" sorts before "08" and is
    // refused, while "08" to "12" pass. Other years are never refused here.
    return ano == PrimeiroAno && mes < QLatin1String("08") ? QStringLiteral("000015") : QString();
}

QString PrimeiraCritica(const DadosNova& dados)
{
    QString codigo = CriticaCNPJ(dados.cnpj);
    if (codigo.isEmpty() && dados.cnpj.trimmed().isEmpty())
        codigo = QStringLiteral("000020");
    // The event date is checked only for a special situation, and the period only after the CNPJ
    // and date pass, so one message is shown at a time.
    if (codigo.isEmpty() && dados.situacaoEspecial)
        codigo = CriticaDataEvento(dados.dataEvento, dados.mes);
    if (codigo.isEmpty())
        codigo = CriticaPeriodo(dados.ano, dados.mes);
    return codigo;
}

bool PodeConfirmar(const DadosNova& dados)
{
    // The period check is not part of this, so Ok may be enabled for a month that PrimeiraCritica
    // then refuses.
    if (!Validacao::ValidaCNPJ(dados.cnpj) || dados.mes.isEmpty() || dados.ano.isEmpty())
        return false;
    if (!dados.situacaoEspecial)
        return true;
    return !dados.situacao.isEmpty() && CriticaDataEvento(dados.dataEvento, dados.mes).isEmpty();
}

IdentificacaoDeclaracao MontaIdentificacao(const DadosNova& dados)
{
    IdentificacaoDeclaracao id;
    id.cnpj = dados.cnpj;
    id.mofg = dados.ano + dados.mes;
    if (dados.situacaoEspecial) {
        id.situacao = dados.situacao;
        id.dataEvento = Formatacao::InverteData(QString(dados.dataEvento).remove('/'), 0);
        // The event date is now AAAAMMDD, so "20200315" gives day "15" and month "03", and the
        // period ends at "1503".
        id.periodoFinal = id.dataEvento.right(2) + id.dataEvento.mid(4, 2);
    } else {
        id.situacao = QStringLiteral("0");
        id.dataEvento = SemData;
        // Without an event the period ends on the month's last day; for example, April 2020 gives
        // "30" + "04" = "3004".
        id.periodoFinal = QString::number(UltimoDiaMes(dados.ano.toInt(), dados.mes.toInt())) + dados.mes;
    }
    return id;
}

std::optional<qint64> BuscaDeclaracao(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id)
{
    // The index hint comes from the engine in use. Only rows with both operation marks 0 match,
    // and the first row read is returned.
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT Id_Declaracao FROM DECLARACAO")
                                  + MotorDe(banco).usaIndice(QStringLiteral("Indice_Declaracao"))
                                  + QStringLiteral(" WHERE Nu_CNPJ = ? AND In_mofg = ? AND In_Situacao_Especial = ? "
                                             "AND Da_Evento = ? AND In_Operacao = 0 AND In_Decla_Excluida = 0"),
                              {id.cnpj, id.mofg, id.situacao, id.dataEvento}}
                      .executa(banco);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

QSqlRecord UltimaDeclaracaoCNPJ(const QSqlDatabase& banco, const QString& cnpj)
{
    // This order puts the latest month first, then the latest event date, then the highest
    // situation code; only that first row is kept.
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT * FROM DECLARACAO WHERE Nu_CNPJ = ? "
                                             "ORDER BY In_mofg DESC, Da_Evento DESC, In_Situacao_Especial DESC"),
                              {cnpj}}
                      .executa(banco);
    return q.next() ? q.record() : QSqlRecord();
}

QString DescreveCopia(const QSqlDatabase& banco, const QSqlRecord& declaracao)
{
    const QString quebra = QStringLiteral("\r\n");
    const QString evento = declaracao.value(QStringLiteral("Da_Evento")).toString().trimmed();
    QString texto = quebra + declaracao.value(QStringLiteral("No_Nome_Empresarial")).toString().trimmed() + quebra
        + Formatacao::FormataCPFCNPJ(declaracao.value(QStringLiteral("Nu_CNPJ")).toString(), QStringLiteral("1"))
        + quebra + Formatacao::MesAnoPorExtenso(banco, declaracao.value(QStringLiteral("In_mofg")).toString())
        + quebra + RetornaTipoDeclaracao(declaracao.value(QStringLiteral("In_Retificadora")).toInt() != 0, 1)
        + quebra + RetornaSituacao(banco, declaracao.value(QStringLiteral("In_Situacao_Especial")).toString(), 1)
        + QStringLiteral(" ") + quebra;
    // The event line is added only for a real event date; the no-event value and a blank one are
    // left out.
    if (!evento.isEmpty() && evento != SemData)
        texto += Formatacao::FormataValor(Formatacao::InverteData(evento, 1), 2) + quebra;
    return texto;
}

std::optional<qint64> CriaNovaDeclaracao(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id,
                                         const QSqlRecord& anterior, QSqlError* erro)
{
    Transacao transacao(banco);
    if (!transacao.aberta()) {
        if (erro)
            *erro = banco.lastError();
        return std::nullopt;
    }
    // A new declaration always starts its period on day "01" and ends it where MontaIdentificacao
    // placed it.
    QVariantMap valores{{QStringLiteral("Nu_CNPJ"), id.cnpj},
                        {QStringLiteral("In_mofg"), id.mofg},
                        {QStringLiteral("In_Situacao_Especial"), id.situacao},
                        {QStringLiteral("Da_Evento"), id.dataEvento},
                        {QStringLiteral("Da_Periodo_Inicial"), QStringLiteral("01")},
                        {QStringLiteral("Da_Periodo_Final"), id.periodoFinal}};
    if (!anterior.isEmpty()) {
        valores.insert(anterior.fieldName(ColunaFormaTributacao), formaCopiada(anterior));
        valores.insert(anterior.fieldName(ColunaQualificacao), anterior.value(ColunaQualificacao));
        for (int i = PrimeiraColunaEmpresa; i < anterior.count() - ColunasFinaisNaoCopiadas; ++i)
            valores.insert(anterior.fieldName(i), anterior.value(i));
    }
    QVariant chave;
    // chave receives the new row's key, which the representative row must carry.
    if (!insere(banco, QStringLiteral("DECLARACAO"), valores, erro, &chave))
        return std::nullopt;

    QVariantMap representanteNovo{{QStringLiteral("Id_Declaracao"), chave}};
    if (!anterior.isEmpty()) {
        const QSqlRecord r = representante(banco, anterior.value(QStringLiteral("Id_Declaracao")));
        // The server's row number of the old row is not the new row's.
        const QString numeroLinha = MotorDe(banco).colunaLinha(banco, QStringLiteral("REPRESENTANTE_RESPONSAVEL"));
        // Copying starts at the second field and skips the engine's row-number column, which is
        // matched without regard to case.
        for (int i = 1; i < r.count(); ++i)
            if (r.fieldName(i).compare(numeroLinha, Qt::CaseInsensitive) != 0)
                representanteNovo.insert(r.fieldName(i), r.value(i));
    }
    // A failed insert returns without confirming the transaction.
    if (!insere(banco, QStringLiteral("REPRESENTANTE_RESPONSAVEL"), representanteNovo, erro))
        return std::nullopt;
    if (!transacao.confirma()) {
        if (erro)
            *erro = banco.lastError();
        return std::nullopt;
    }
    return chave.toLongLong();
}

Resultado Confirma(EstadoPrograma& estado, Mensageiro& mensagens, const DadosNova& dados,
                   const std::function<void(bool)>& ocupado, CopiaAdicional* adicional)
{
    const QString critica = PrimeiraCritica(dados);
    if (!critica.isEmpty()) {
        mensagens.Mensagem(critica, estiloCritica(critica));
        return Resultado::Fica;
    }
    const QSqlDatabase& banco = estado.BancoDados;
    const IdentificacaoDeclaracao id = MontaIdentificacao(dados);
    if (const std::optional<qint64> existente = BuscaDeclaracao(banco, id)) {
        // Only a Yes opens the existing declaration; if the open fails, the window stays as well.
        if (mensagens.Mensagem(QStringLiteral("000070"), Estilo::SimNao | Estilo::Pergunta).resposta != Resposta::Sim)
            return Resultado::Fica;
        return AbreDeclaracao(estado, *existente) ? Resultado::Aberta : Resultado::Fica;
    }

    QSqlRecord anterior = UltimaDeclaracaoCNPJ(banco, dados.cnpj);
    if (!anterior.isEmpty()) {
        const int resposta = mensagens
                                 .Mensagem(QStringLiteral("000080"), Estilo::SimNaoCancelar | Estilo::Pergunta,
                                           {DescreveCopia(banco, anterior)})
                                 .resposta;
        // Cancel stops everything. No goes on with an empty previous record, so nothing is copied.
        if (resposta == Resposta::Cancelar)
            return Resultado::Fica;
        if (resposta != Resposta::Sim)
            anterior = QSqlRecord();
    }
    // The further copy is offered only when the company's data are being copied.
    if (anterior.isEmpty())
        adicional = nullptr;
    if (adicional && !adicional->Pergunta(id))
        return Resultado::Fica;

    if (ocupado)
        ocupado(true);
    std::optional<qint64> nova;
    QSqlError erro;
    // After a failure, creation is tried again for as long as RepeteAposErro allows; ocupado
    // brackets all the attempts.
    do {
        nova = adicional ? adicional->Cria(banco, id, anterior, &erro) : CriaNovaDeclaracao(banco, id, anterior, &erro);
    } while (!nova && RepeteAposErro(mensagens, erro));
    if (ocupado)
        ocupado(false);
    // Conclui runs only after a successful creation, even if opening the declaration then fails.
    if (nova && adicional)
        adicional->Conclui();
    return nova && AbreDeclaracao(estado, *nova) ? Resultado::Criada : Resultado::Fica;
}

} // namespace NovaDeclaracao
