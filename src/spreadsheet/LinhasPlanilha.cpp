/*
 * Checks and stores one spreadsheet line of either layout. Each function resolves the declaration
 * and the entry panel through the caches in ContextoLinha, reads the amounts with the file's
 * decimal mark, runs the sheets' checks in their order and writes the row. The first check that
 * fails becomes the line's only finding, names the column as the header writes it, and stops the
 * line. Database errors are also copied to *erroBanco when it is given. On success gravada gets
 * the declaration and the amount stored.
 */
#include "LinhasPlanilha.h"

#include "CNPJDebito.h"
#include "CreditosDebito.h"
#include "CriticasCampo.h"
#include "CriticasCredito.h"
#include "LoteComandos.h"
#include "RegrasFichaCredito.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

ErroPlanilha erroEm(const ContextoLinha& c, const LinhaPlanilha& l, const QString& coluna, const Aviso& a)
{
    return ErroPlanilha{l.numero, c.planilha.coluna(coluna), a};
}

// The finding has no column and carries the driver's text.
ErroPlanilha erroBancoEm(const LinhaPlanilha& l, const QSqlError& e, QSqlError* erroBanco)
{
    if (erroBanco)
        *erroBanco = e;
    return ErroPlanilha{l.numero, {}, AvisoLiteral(e.text())};
}

const QString ValorInvalido = QStringLiteral("Valor inválido: informe um número não negativo com até quatro casas decimais.");

// With vazioZero an empty field reads as zero, as the payments' amounts do. Unreadable or negative
// text gives nullopt.
std::optional<Moeda> valorNaoNegativo(const ContextoLinha& c, const QString& texto, bool vazioZero)
{
    if (vazioZero && texto.isEmpty())
        return Moeda();
    const std::optional<Moeda> v = c.planilha.valor(texto);
    return v && v->decimosMilesimos() >= 0 ? v : std::nullopt;
}

// The month debt the first five columns name, as the debt sheet stores it.
std::optional<RegistroDebito> debitoDaLinha(const ContextoLinha& c, const RegistroDeclaracao& d,
                                            const EntradaLinha& e, Aviso* falha)
{
    // The columns are built the way ImportaLinhaDebito builds the row it inserts, so the payment
    // looks for a debt by the same values.
    const QVariantMap k = ColunasDebito(d, e.entrada, e.apuracao);
    // Prepared once for the run's payments.
    std::optional<QSqlQuery> q = ComandoPreparado(
        c.banco, QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = '1' AND Co_Receita = ? "
                                "AND In_Dia_Apuracao = ? AND In_Mes_Apuracao = ? AND In_Ano_Apuracao = ? "
                                "AND COALESCE(Nu_CNPJ_Estabelecimento, '') = COALESCE(?, '')"));
    RegistroDebito r;
    bool achado = false;
    bool outro = false;
    if (q) {
        int i = 0;
        // The values are bound as strings in the placeholders' order. COALESCE makes a null
        // establishment match an empty one.
        for (const char* coluna : {"Id_Declaracao", "Co_Receita", "In_Dia_Apuracao", "In_Mes_Apuracao",
                                   "In_Ano_Apuracao", "Nu_CNPJ_Estabelecimento"})
            q->bindValue(i++, k.value(QLatin1String(coluna)).toString());
        // A second row marks the debt as ambiguous.
        achado = q->exec() && q->next();
        if (achado) {
            CarregaDebito(r, q->record());
            outro = q->next();
        }
        q->finish();
    }
    // Each refusal names codigo_debito and writes through falha, so falha must not be null.
    const auto recusa = [falha](const QString& texto) {
        *falha = Aviso{{}, texto, Estilo::Critico, {}, QStringLiteral("codigo_debito")};
        return std::nullopt;
    };
    if (!achado)
        return recusa(QStringLiteral("Débito inexistente na declaração: informe-o antes, na ficha ou num arquivo "
                                     "de débitos."));
    if (outro)
        return recusa(QStringLiteral("Há mais de um débito deste código e período: informe o pagamento na ficha."));
    // A debt carrying SaldoQuotas is refused, since its payment goes to a quota.
    if (r.SaldoQuotas)
        return recusa(QStringLiteral("O saldo deste débito é pago em quotas: informe o pagamento na quota."));
    return r;
}

// The columns a payment field check names, by the layout's column.
QString colunaPagamento(const QString& campo)
{
    // Any field not listed maps to valor_pago.
    static const QHash<QString, QString> colunas{
        {CampoCredito::Periodo, QStringLiteral("periodo_apuracao")},
        {CampoCredito::CPFCNPJ, QStringLiteral("cnpj_darf")},
        {CampoCredito::Receita, QStringLiteral("codigo_darf")},
        {CampoCredito::Vencimento, QStringLiteral("vencimento")},
        {CampoCredito::Referencia, QStringLiteral("referencia")},
        {CampoCredito::Principal, QStringLiteral("principal")},
    };
    return colunas.value(campo, QStringLiteral("valor_pago"));
}

} // namespace

std::optional<ErroPlanilha> ImportaLinhaDebito(ContextoLinha& c, const LinhaPlanilha& l, LinhaGravada& gravada,
                                               QSqlError* erroBanco)
{
    const Planilha& p = c.planilha;
    Aviso falha;
    // The steps run in order: declaration, entry panel, value, existing debts, the sheet's check,
    // insert. Each failure ends the line.
    const RegistroDeclaracao* d = c.declaracoes.procura(p.campo(l, "cnpj"), p.campo(l, "mes"), &falha);
    if (!d)
        return erroEm(c, l, falha.campo, falha);
    const EntradaLinha e = c.entradas.entrada(*d, {p.campo(l, "codigo"), p.campo(l, "periodo"),
                                           p.campo(l, "estabelecimento"), p.campo(l, "incorporacao")});
    if (e.falha)
        return erroEm(c, l, e.falha->campo, *e.falha);
    const std::optional<Moeda> valor = valorNaoNegativo(c, p.campo(l, "valor"), false);
    if (!valor)
        return erroEm(c, l, QStringLiteral("valor"), AvisoLiteral(ValorInvalido));
    QSqlError erro;
    // The declaration's debts are read into c.existentes before VerificaDebito, which is given
    // them. A read failure becomes a database finding.
    if (!c.existentes.le(d->IdDeclaracao, &erro))
        return erroBancoEm(l, erro, erroBanco);
    const ResultadoCritica r = VerificaDebito(c.banco, *d, e.entrada, e.apuracao, c.existentes);
    // The check's field is turned into a column through the entry's group.
    if (r.falha)
        return erroEm(c, l, ColunaDoCampoDebito(r.falha->campo, e.entrada.grupo), *r.falha);

    // The row the sheet stores, with the value its value sheet writes, in one
    // insert (as a debt carried to the next month is stored). A failed insert
    // undoes the whole file, so the rows need no savepoint of their own.
    QVariantMap colunas = ColunasDebito(*d, e.entrada, e.apuracao);
    colunas.insert(QStringLiteral("Va_Debito"), valor->paraColuna());
    // A zero return means the insert failed.
    if (InsereDebitoComParcelamento(c.banco, colunas, &erro, GuardaDebito::DoChamador) == 0)
        return erroBancoEm(l, erro, erroBanco);
    // The new debt joins c.existentes, so the checks of later lines in the file see it as well.
    c.existentes.acrescenta(DebitoDasColunas(colunas));
    gravada = {d, *valor};
    return std::nullopt;
}

std::optional<ErroPlanilha> ImportaLinhaPagamento(ContextoLinha& c, const LinhaPlanilha& l, LinhaGravada& gravada,
                                                  QSqlError* erroBanco)
{
    const Planilha& p = c.planilha;
    Aviso falha;
    const RegistroDeclaracao* d = c.declaracoes.procura(p.campo(l, "cnpj"), p.campo(l, "mes"), &falha);
    if (!d)
        return erroEm(c, l, falha.campo, falha);
    const EntradaLinha e = c.entradas.entrada(*d, {p.campo(l, "codigo_debito"), p.campo(l, "periodo_debito"),
                                                        p.campo(l, "estabelecimento"), {}});
    // The entry functions name codigo and periodo, but payment lines write these in codigo_debito
    // and periodo_debito, so the finding is moved there. Incorporation is passed empty because the
    // layout has no such column.
    if (e.falha) {
        const QString coluna = e.falha->campo == QLatin1String("codigo")    ? QStringLiteral("codigo_debito")
                             : e.falha->campo == QLatin1String("periodo") ? QStringLiteral("periodo_debito")
                                                                          : e.falha->campo;
        return erroEm(c, l, coluna, *e.falha);
    }
    // falha is reused here, since debitoDaLinha writes it when it refuses.
    const std::optional<RegistroDebito> debito = debitoDaLinha(c, *d, e, &falha);
    if (!debito)
        return erroEm(c, l, falha.campo, falha);

    DarfCredito darf;
    darf.periodo = Digitos(p.campo(l, "periodo_apuracao"));
    // The DARF's CNPJ field goes through CNPJCompleto together with the declarant's CNPJ.
    darf.cpfcnpj = CNPJCompleto(d->CNPJ, Digitos(p.campo(l, "cnpj_darf")));
    darf.codigo = p.campo(l, "codigo_darf");
    darf.vencimento = Digitos(p.campo(l, "vencimento"));
    darf.referencia = p.campo(l, "referencia");
    // This order fixes lidos: 0 is principal, 1 multa, 2 juros and 3 valor_pago. An empty amount
    // reads as zero, and the first unreadable one refuses the line.
    const QStringList valores{"principal", "multa", "juros", "valor_pago"};
    std::array<Moeda, 4> lidos;
    for (int i = 0; i < valores.size(); ++i) {
        const std::optional<Moeda> v = valorNaoNegativo(c, p.campo(l, valores.at(i)), true);
        if (!v)
            return erroEm(c, l, valores.at(i), AvisoLiteral(ValorInvalido));
        lidos[i] = *v;
    }
    darf.principal = lidos[0];
    darf.multa = lidos[1];
    darf.juros = lidos[2];
    darf.valor = lidos[3];

    // The field checks the payment sheet runs as each field is left, then its Ok check.
    const ResultadoCritica campos[] = {
        CriticaDataCampo(TipoCredito::Pagamento, CampoCredito::Periodo, darf.periodo),
        CriticaCNPJDarf(darf.cpfcnpj),
        CriticaCodigoReceita(c.banco, darf.codigo, QStringLiteral("001650")),
        CriticaDataCampo(TipoCredito::Pagamento, CampoCredito::Vencimento, darf.vencimento, darf.periodo),
        CriticaNumeroReferencia(darf.codigo, darf.referencia, true),
    };
    // Every check is built before this loop, and the first one that fails, in array order, is
    // reported.
    for (const ResultadoCritica& r : campos)
        if (r.falha)
            return erroEm(c, l, colunaPagamento(r.falha->campo), *r.falha);
    // When CalculaTotalDarf fails, catalogue 000010 is reported on principal.
    if (!CalculaTotalDarf(darf.principal, darf.multa, darf.juros))
        return erroEm(c, l, QStringLiteral("principal"), Aviso{QStringLiteral("000010"), {}, Estilo::Critico, {}, {}});
    // The payment's Ok check runs only after every field check has passed.
    const ResultadoCritica r = CriticaPagamentoDarf({c.banco, *d, *debito, false, true}, darf);
    if (r.falha)
        return erroEm(c, l, colunaPagamento(r.falha->campo), *r.falha);

    QSqlError erro;
    const QVariantMap linha{{CampoCredito::Periodo, darf.periodo},
                            {CampoCredito::CPFCNPJ, darf.cpfcnpj},
                            {CampoCredito::Receita, darf.codigo},
                            {CampoCredito::Vencimento, darf.vencimento},
                            {CampoCredito::Referencia, darf.referencia},
                            {CampoCredito::Principal, darf.principal.paraColuna()},
                            {QStringLiteral("Va_Multa"), darf.multa.paraColuna()},
                            {QStringLiteral("Va_Juros"), darf.juros.paraColuna()},
                            {ColunaValorCredito(TipoCredito::Pagamento), darf.valor.paraColuna()},
                            {QStringLiteral("DV_Invertida"), DataInvertida(darf.vencimento)}};
    // A zero return means the write failed. The credit is tied to the declaration and to the debt
    // found above.
    if (GravaCredito(c.banco, TipoCredito::Pagamento, {d->IdDeclaracao, debito->IdDebito, 0}, 0, linha, &erro) == 0)
        return erroBancoEm(l, erro, erroBanco);
    // The amount kept for the totals is valor_pago.
    gravada = {d, darf.valor};
    return std::nullopt;
}
