/*
 * Checks the DARF payments tied to a debt or to one of its quotas. percorre reads the rows of the
 * chosen table with the extra column Receita_No_Grupo, which is true when the debt group's TRIBUTO
 * codes begin with the DARF code. For each row it builds a Darf, sets CreditoPendencia to the
 * row's description, registers the row through linhaCredito, raises the caller's flag and runs the
 * debt or quota verifier. Both verifiers check period, CNPJ, code, due date and amounts. Some
 * quota findings are moved to the debt's group and the DARF's period by adicionaNoDarf.
 */
#include "ConferenciasCredito.h"
#include "ConferenciasPendencia.h"
#include "CNPJDebito.h"
#include "DescricaoCredito.h"
#include "ExecucaoVerificacao.h"
#include "Formatacao.h"
#include "RegrasCreditos.h"
#include "RegrasCreditosQuota.h"
#include "Validacao.h"


namespace {

// Whether the owning debt's group has a revenue code starting with the DARF code.
const QString ReceitaNoGrupo = QStringLiteral(
    "EXISTS (SELECT 1 FROM TRIBUTO t WHERE t.In_Grupo_Tributo = trim(d.In_Grupo_Tributo) AND "
    "substr(t.Co_Receita, 1, length(trim(c.Co_Receita))) = trim(c.Co_Receita)) AS Receita_No_Grupo");

// One DARF row with its parsed fields; descricao is the parameter of most findings and also
// becomes CreditoPendencia.
struct Darf {
    QSqlRecord linha;
    QString periodo;    // DDMMAAAA
    QString codigo;
    QString vencimento; // DDMMAAAA
    bool noGrupo = false;
    QString descricao;
};

// The debt fields the code rules compare; for example, receita "236201" gives raiz "2362", which
// is matched against the four-digit DARF code.
struct Debito {
    QString grupo;
    QString receita;
    QString raiz; // first four digits of the code
    QString tipo;
};

Debito leDebito(const QSqlRecord& debito)
{
    const QString receita = CampoLinha(debito, QStringLiteral("Co_Receita"));
    return {CampoLinha(debito, QStringLiteral("In_Grupo_Tributo")), receita, receita.left(4),
            CampoLinha(debito, QStringLiteral("In_Tipo"))};
}

Darf leDarf(const QSqlRecord& linha)
{
    // noGrupo reads the Receita_No_Grupo column that percorre asks for; if that column is absent,
    // it reads false.
    return {linha,
            CampoLinha(linha, QStringLiteral("Da_Periodo_Apuracao")),
            CampoLinha(linha, QStringLiteral("Co_Receita")),
            CampoLinha(linha, QStringLiteral("Da_Vencimento")),
            linha.value(QStringLiteral("Receita_No_Grupo")).toBool(),
            DescricaoPagamento(linha)};
}

bool dataValida(const QString& data)
{
    return ConfereDataPendencia(data).isEmpty();
}

// A valid DARF period against the window of the debt's period.
QString janelaDoDebito(ExecucaoVerificacao& e, const QSqlRecord& debito, const Darf& d)
{
    // The period is reordered with InverteData mode 0 and checked in mode 1 against the debt's
    // period and periodicity; a non-empty result is the finding's code.
    return ConferePeriodoDarf(e, Formatacao::InverteData(d.periodo, 0), PeriodoApuracaoDebito(debito),
                              CampoLinha(debito, QStringLiteral("In_Periodicidade")), 1);
}

// How much of the DARF the row applies to the debt.
enum class Aplicacao { Certa, AcimaDoDarf, Nenhuma, SemPrincipal };

// The order decides the outcome. First, paid above the DARF total gives AcimaDoDarf, even with a
// zero principal. Next, a non-zero principal with nothing paid gives Nenhuma. Then a zero
// principal with something paid gives SemPrincipal. For example, paid 150 against a total of 100
// gives AcimaDoDarf, and a principal of 100 with 0 paid gives Nenhuma.
Aplicacao aplicacao(const Darf& d)
{
    const Moeda principal = ValorColuna(d.linha, QStringLiteral("Va_Principal"));
    const Moeda pago = ValorColuna(d.linha, QStringLiteral("Va_Pago_Debito"));
    if (SomaMoeda(pago) > TotalDarf(d.linha))
        return Aplicacao::AcimaDoDarf;
    if (!principal.ehZero() && pago.ehZero())
        return Aplicacao::Nenhuma;
    if (principal.ehZero() && pago > Moeda())
        return Aplicacao::SemPrincipal;
    return Aplicacao::Certa;
}

// Period rules: empty, not a date, outside the debt's window (mode 1).
void conferePeriodo(ExecucaoVerificacao& e, const QSqlRecord& debito, const Darf& d)
{
    // Each stage returns on failure, so at most one period finding is filed.
    if (d.periodo.isEmpty()) {
        e.adiciona(QStringLiteral("001550"), d.descricao);
        return;
    }
    const QString data = ConfereDataPendencia(d.periodo);
    if (!data.isEmpty()) {
        e.adiciona(data, d.descricao);
        return;
    }
    const QString janela = janelaDoDebito(e, debito, d);
    if (!janela.isEmpty())
        e.adiciona(janela, d.descricao);
}

// The DARF's CNPJ against the declarant's, the establishment's or the
// incorporation's, by the debt's group.
void confereCNPJ(ExecucaoVerificacao& e, const QSqlRecord& debito, const Darf& d)
{
    const QString cnpj = CampoLinha(d.linha, QStringLiteral("Nu_CNPJ_DARF"));
    const QString grupo = CampoLinha(debito, QStringLiteral("In_Grupo_Tributo"));
    const QString declarante = e.campo(QStringLiteral("Nu_CNPJ"));
    const QString outroCNPJ = QStringLiteral("000180");
    // An eleven-character number is always filed as 000180. Groups 03, 09 and 10 file it a second
    // time below.
    if (cnpj.size() == 11)
        e.adiciona(outroCNPJ, d.descricao);
    const QString falha = ConfereCNPJPendencia(cnpj);
    if (!falha.isEmpty())
        e.adiciona(falha, d.descricao);
    // Groups 03 and 09 need the last six characters of a fourteen-character CNPJ to equal the
    // establishment. Group 10 compares the full CNPJ for SCP 1 or 2 and only the root for other
    // SCP values. All other groups compare the first eight characters with the declarant's.
    if (grupo == QLatin1String("03") || grupo == QLatin1String("09")) {
        if (cnpj.size() == 11
            || (cnpj.size() == 14 && cnpj.mid(8) != CampoLinha(debito, QStringLiteral("Nu_CNPJ_Estabelecimento"))))
            e.adiciona(outroCNPJ, d.descricao);
        return;
    }
    if (grupo == QLatin1String("10")) {
        const int scp = debito.value(QStringLiteral("In_Debito_SCP")).toInt();
        if (cnpj.size() == 11)
            e.adiciona(outroCNPJ, d.descricao);
        else if (cnpj.size() == 14 && scp != 1 && scp != 2 && cnpj.left(8) != declarante.left(8))
            e.adiciona(QStringLiteral("001285"), d.descricao);
        else if (cnpj.size() == 14 && (scp == 1 || scp == 2)
                 && cnpj != CNPJCompleto(declarante, CampoLinha(debito, QStringLiteral("Nu_CNPJ_Incorporacao"))))
            e.adiciona(outroCNPJ, d.descricao);
        return;
    }
    if (cnpj.left(8) != declarante.left(8))
        e.adiciona(QStringLiteral("001285"), d.descricao);
}

// A DARF code that belongs to the group but not to the debt's code.
void confereCodigoDoGrupo(ExecucaoVerificacao& e, const Debito& debito, const Darf& d)
{
    const bool difere = d.codigo != debito.raiz;
    // Checked before the equality test, so it files even when the DARF code equals the debt's
    // root.
    if (debito.grupo == QLatin1String("09") && d.codigo == QLatin1String("9438"))
        e.adiciona(QStringLiteral("001572"), d.descricao);
    if (!difere)
        return;
    if (debito.grupo == QLatin1String("06") || debito.grupo == QLatin1String("07")) {
        e.adiciona(QStringLiteral("002710"), d.descricao);
    } else if (debito.grupo == QLatin1String("05")) {
        e.adiciona(QStringLiteral("002785"), d.descricao);
    } else if (debito.grupo == QLatin1String("01")) {
        const QString outroCodigo = QStringLiteral("002785");
        // Group 01 can file several codes at once. A P4 debt code files 002780, and each of P1 to
        // P3 that holds the debt code but not the DARF code files 002785 again. A kind 1 debt
        // outside P20 or a kind 2 debt outside P1 files 002781.
        if (NaLista(ListaCodigos::P4, debito.receita))
            e.adiciona(QStringLiteral("002780"), d.descricao);
        for (const ListaCodigos lista : {ListaCodigos::P1, ListaCodigos::P2, ListaCodigos::P3})
            if (NaLista(lista, debito.receita) && !DarfDaLista(lista, d.codigo))
                e.adiciona(outroCodigo, d.descricao);
        if ((debito.tipo == QLatin1String("1") && !NaLista(ListaCodigos::P20, debito.receita))
            || (debito.tipo == QLatin1String("2") && !NaLista(ListaCodigos::P1, debito.receita)))
            e.adiciona(QStringLiteral("002781"), d.descricao);
    } else {
        e.adiciona(QStringLiteral("002700"), d.descricao);
    }
}

// A DARF code paid only for the debt codes of its list.
bool darfDeOutraLista(const QString& receita, const QString& darf)
{
    // True when the DARF code belongs to a list among P1 to P3 that does not hold the debt code.
    for (const ListaCodigos lista : {ListaCodigos::P1, ListaCodigos::P2, ListaCodigos::P3})
        if (DarfDaLista(lista, darf) && !NaLista(lista, receita))
            return true;
    return false;
}

bool referencia4028Invalida(const QString& referencia)
{
    // The reference must be five digits, not all zeros, and pass its check digit.
    return referencia.size() != 5 || Validacao::TipoConteudo(referencia) != 1
           || referencia == QLatin1String("00000") || !Validacao::ConfereDVModulo11(referencia, 5, 9);
}

void confereVencimento(ExecucaoVerificacao& e, const Darf& d)
{
    // An invalid due date files only 001610. Otherwise, when the period is also valid, both dates
    // are reordered with InverteData mode 0 and compared as strings, and a due date before the
    // period files 001670.
    if (!dataValida(d.vencimento)) {
        e.adiciona(QStringLiteral("001610"), d.descricao);
        return;
    }
    if (dataValida(d.periodo)
        && Formatacao::InverteData(d.vencimento, 0) < Formatacao::InverteData(d.periodo, 0))
        e.adiciona(QStringLiteral("001670"), d.descricao);
}

void verificaPagamento(ExecucaoVerificacao& e, const QSqlRecord& debito, const Darf& d)
{
    const Debito deb = leDebito(debito);
    conferePeriodo(e, debito, d);
    confereCNPJ(e, debito, d);
    // The code findings are exclusive: empty gives 001560, outside the group gives 001570, and
    // only a code in the group goes on to the per-group rules.
    if (d.codigo.isEmpty())
        e.adiciona(QStringLiteral("001560"), d.descricao);
    else if (!d.noGrupo)
        e.adiciona(QStringLiteral("001570"), d.descricao);
    else
        confereCodigoDoGrupo(e, deb, d);

    const QString codigoIncompativel = QStringLiteral("001600");
    // Code 4028 on only one side, debt or DARF, files 001600 with the DARF code as parameter
    // rather than the description.
    if ((deb.raiz == QLatin1String("4028")) != (d.codigo == QLatin1String("4028")))
        e.adiciona(codigoIncompativel, d.codigo);
    if (d.codigo == QLatin1String("4028")
        && referencia4028Invalida(CampoLinha(d.linha, QStringLiteral("Nu_Referencia"))))
        e.adiciona(QStringLiteral("001585"), d.descricao);
    if (darfDeOutraLista(deb.receita, d.codigo))
        e.adiciona(codigoIncompativel, d.codigo);
    if (NaLista(ListaCodigos::Estimativa, d.codigo) && d.codigo != deb.raiz)
        e.adiciona(codigoIncompativel, d.codigo);
    if (NaLista(ListaCodigos::Deposito, d.codigo))
        e.adiciona(QStringLiteral("001605"), d.codigo);
    if (d.codigo == QLatin1String("2160"))
        e.adiciona(QStringLiteral("001570"), d.descricao);
    confereVencimento(e, d);

    // A zero total files 001620; aplicacao is still checked afterwards on its own.
    if (TotalDarf(d.linha) == SomaMoeda())
        e.adiciona(QStringLiteral("001620"), d.descricao);
    switch (aplicacao(d)) {
    case Aplicacao::AcimaDoDarf: e.adiciona(QStringLiteral("001630"), d.descricao); break;
    case Aplicacao::Nenhuma: e.adiciona(QStringLiteral("001640"), d.descricao); break;
    case Aplicacao::SemPrincipal: e.adiciona(QStringLiteral("001645"), d.descricao); break;
    case Aplicacao::Certa: break;
    }
}

// Quota payments place some findings on the debt's group and the DARF's
// period date instead of the quota's place.
void adicionaNoDarf(ExecucaoVerificacao& e, const Debito& debito, const Darf& d, const QString& codigo,
                    const QString& p1)
{
    // The quota's place is saved and restored, so only this one finding moves to the debt's group
    // and the DARF's formatted period.
    const LugarPendencia daQuota = e.lugar;
    e.lugar.grupo = debito.grupo;
    e.lugar.periodo = Formatacao::FormataValor(d.periodo, 2);
    e.adiciona(codigo, p1);
    e.lugar = daQuota;
}

void confereCodigoQuota(ExecucaoVerificacao& e, const Debito& debito, const Darf& d)
{
    // Unlike the debt rules, an empty or out-of-group code ends the code checks here.
    if (d.codigo.isEmpty()) {
        e.adiciona(QStringLiteral("001560"), d.descricao);
        return;
    }
    if (!d.noGrupo) {
        e.adiciona(QStringLiteral("001570"), d.descricao);
        return;
    }
    const bool difere = d.codigo != debito.raiz;
    const QString outroCodigo = QStringLiteral("002785");
    if (difere && debito.grupo == QLatin1String("05"))
        adicionaNoDarf(e, debito, d, outroCodigo, d.descricao);
    if (difere && debito.grupo == QLatin1String("01")) {
        if (!NaLista(ListaCodigos::P1, debito.receita))
            adicionaNoDarf(e, debito, d, QStringLiteral("002781"), d.descricao);
        else if (!DarfDaLista(ListaCodigos::P1, d.codigo))
            adicionaNoDarf(e, debito, d, outroCodigo, d.descricao);
    }
    if (NaLista(ListaCodigos::Estimativa, d.codigo) && difere)
        adicionaNoDarf(e, debito, d, QStringLiteral("001600"), d.codigo);
    if (NaLista(ListaCodigos::Deposito, d.codigo))
        adicionaNoDarf(e, debito, d, QStringLiteral("001605"), d.codigo);
    if (d.codigo == QLatin1String("2160"))
        adicionaNoDarf(e, debito, d, QStringLiteral("001570"), d.descricao);
}

void verificaPagamentoQuota(ExecucaoVerificacao& e, const QSqlRecord& debito, const Darf& d)
{
    const Debito deb = leDebito(debito);
    const QString cnpj = CampoLinha(d.linha, QStringLiteral("Nu_CNPJ_DARF"));
    // An invalid period files 000040 here, and the window check further down runs only on a valid
    // one.
    if (d.periodo.isEmpty())
        e.adiciona(QStringLiteral("001550"), d.descricao);
    else if (!dataValida(d.periodo))
        e.adiciona(QStringLiteral("000040"), d.descricao);
    // An empty CNPJ files 001290, and the CNPJ checks at the end still run on it.
    if (cnpj.isEmpty())
        e.adiciona(QStringLiteral("001290"), d.descricao);
    confereCodigoQuota(e, deb, d);
    if (d.vencimento.isEmpty())
        e.adiciona(QStringLiteral("001610"), d.descricao);
    else if (!dataValida(d.vencimento))
        e.adiciona(QStringLiteral("000040"), d.descricao);
    else if (dataValida(d.periodo)
             && Formatacao::InverteData(d.vencimento, 0) < Formatacao::InverteData(d.periodo, 0))
        e.adiciona(QStringLiteral("001670"), d.descricao);

    if (TotalDarf(d.linha) == SomaMoeda())
        e.adiciona(QStringLiteral("001620"), d.descricao);
    // A payment above the DARF total stays at the quota's place, while Nenhuma and SemPrincipal
    // move to the DARF's.
    switch (aplicacao(d)) {
    case Aplicacao::AcimaDoDarf: e.adiciona(QStringLiteral("002790"), d.descricao); break;
    case Aplicacao::Nenhuma: adicionaNoDarf(e, deb, d, QStringLiteral("002760"), d.descricao); break;
    case Aplicacao::SemPrincipal: adicionaNoDarf(e, deb, d, QStringLiteral("002765"), d.descricao); break;
    case Aplicacao::Certa: break;
    }

    if (dataValida(d.periodo)) {
        const QString janela = janelaDoDebito(e, debito, d);
        if (!janela.isEmpty())
            e.adiciona(janela, d.descricao);
    }
    const QString falha = ConfereCNPJPendencia(cnpj);
    if (!falha.isEmpty())
        e.adiciona(falha, d.descricao);
    // Compared even when empty, so an empty CNPJ against a non-empty declarant root also files
    // 001285.
    if (cnpj.left(8) != e.campo(QStringLiteral("Nu_CNPJ")).left(8))
        adicionaNoDarf(e, deb, d, QStringLiteral("001285"), d.descricao);
}

// Each DARF of the debt's or the quota's table; comCredito is the flag the
// rows set.
void percorre(ExecucaoVerificacao& e, const QSqlRecord& debito, const QString& tabela, const QString& chave,
              const QVariant& id, bool& comCredito,
              void (*verifica)(ExecucaoVerificacao&, const QSqlRecord&, const Darf&))
{
    // CreditoPendencia and the registered row are set before the verifier runs, so its findings
    // carry this DARF. The flag only ever turns true here and is reset by the caller.
    for (const QSqlRecord& linha : e.linhasDe(tabela, chave, id.toLongLong(), ReceitaNoGrupo)) {
        const Darf d = leDarf(linha);
        e.CreditoPendencia = d.descricao;
        e.linhaCredito(tabela, d.linha);
        comCredito = true;
        verifica(e, debito, d);
    }
}

} // namespace

void VerificaPagamentos(ExecucaoVerificacao& execucao, const QSqlRecord& debito)
{
    // Reads the debt's DARF rows by Id_Debito and raises DebitoComCredito when there is at least
    // one.
    percorre(execucao, debito, QStringLiteral("PAGAMENTO_COM_DARF"), QStringLiteral("Id_Debito"),
             debito.value(QStringLiteral("Id_Debito")), execucao.DebitoComCredito, verificaPagamento);
}

void VerificaPagamentosQuota(ExecucaoVerificacao& execucao, const QSqlRecord& debito, const QSqlRecord& quota)
{
    // Reads the quota's DARF rows by Id_Quota and raises QuotaComCredito instead, with the quota
    // rules.
    percorre(execucao, debito, QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"), QStringLiteral("Id_Quota"),
             quota.value(QStringLiteral("Id_Quota")), execucao.QuotaComCredito, verificaPagamentoQuota);
}
