// Importing spreadsheets of 1,000 and 10,000 IPI debts spread over 200
// declarations: against each other, and the larger one against a bare
// prepared insert of the rows it stores, in one transaction.
#include "ApoioBench.h"
#include "ImportaPlanilha.h"
#include "Moeda.h"
#include "Progresso.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int Repeticoes = 3;
// The debts are split evenly over 200 declarations: 1,000 gives 5 each and 10,000 gives 50.
constexpr int Declaracoes = 200;
// Debts rotate through these three codes: debt i of a declaration uses Receitas[i % 3].
const QStringList Receitas{QStringLiteral("066801"), QStringLiteral("067601"), QStringLiteral("102001")};

// Appends two check digits, each a weighted sum modulo 11 over every digit before it. The weights
// start at the length minus 7 and go down to 2, then wrap to 9. A remainder below 2 gives 0, and
// any other gives 11 minus the remainder; a remainder of 7 gives 4.
QString ComDigitos(QString cnpj)
{
    for (int dv = 0; dv < 2; ++dv) {
        int soma = 0;
        for (int i = 0, peso = int(cnpj.size()) - 7; i < cnpj.size(); ++i, peso = peso == 2 ? 9 : peso - 1)
            soma += cnpj[i].digitValue() * peso;
        cnpj += QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
    }
    return cnpj;
}

// The declarant's CNPJ: a root of its own and the head office.
QString Declarante(int n)
{
    // The root is 11222000 + n in eight digits, followed by branch 0001: n = 5 gives
    // "112220050001" before its check digits.
    return ComDigitos(QStringLiteral("%1").arg(11222000 + n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001"));
}

// A debt of the spreadsheet: its declaration, code, establishment (branch
// 0002 on) and value.
struct Debito {
    int declaracao;
    QString receita;
    QString estabelecimento; // whole CNPJ
    qint64 valor;            // ten-thousandths
};

QVector<Debito> Debitos(int quantos)
{
    QVector<Debito> r;
    // Integer division drops any remainder: asking for 1,050 debts still gives 5 per declaration,
    // 1,000 in all.
    const int porDeclaracao = quantos / Declaracoes;
    for (int d = 0; d < Declaracoes; ++d)
        for (int i = 0; i < porDeclaracao; ++i)
            r << Debito{d, Receitas[i % Receitas.size()],
                        ComDigitos(Declarante(d).left(8) + QStringLiteral("%1").arg(2 + i, 4, 10, QLatin1Char('0'))),
                        (100 + i) * Moeda::Escala + 25 * 100};
    return r;
}

// The file a spreadsheet program saves: ";" and decimal comma.
QByteArray Arquivo(const QVector<Debito>& debitos)
{
    // The header row and CRLF line endings, as a saved spreadsheet has them.
    QByteArray r = "cnpj;mes;codigo;periodo;estabelecimento;incorporacao;valor\r\n";
    for (const Debito& d : debitos)
        r += QStringLiteral("%1;201606;%2-%3;Junho / 2016;%4;;%5\r\n")
                 .arg(Declarante(d.declaracao), d.receita.left(4), d.receita.right(2), d.estabelecimento,
                      Moeda::deDecimosMilesimos(d.valor).formata())
                 .toUtf8();
    return r;
}

QVector<qint64> InsereDeclaracoes(const QSqlDatabase& banco)
{
    QVector<qint64> ids;
    // The 200 declarations go in under one transaction. Any failure, or a failed commit, returns
    // an empty list, which Melhor treats as failure.
    Transacao transacao(banco);
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                             "Da_Periodo_Inicial, Da_Periodo_Final, No_Nome_Empresarial, In_Forma_Tributacao) "
                             "VALUES (?, '201606', '0', '00000000', '01', '3006', ?, '1')"));
    for (int d = 0; d < Declaracoes; ++d) {
        if (!ExecutaBench(q, {Declarante(d), QStringLiteral("Empresa %1 Ltda").arg(d)}))
            return {};
        // The ids are kept in declaration order, so ids[d] matches Debito::declaracao.
        ids << q.lastInsertId().toLongLong();
    }
    return transacao.confirma() ? ids : QVector<qint64>{};
}

// The best of the runs, each into a fresh copy of the seed holding the
// declarations; -1 when one failed.
qint64 Melhor(const std::function<bool(QSqlDatabase&, const QVector<qint64>&, QElapsedTimer&)>& trabalho)
{
    qint64 melhor = -1;
    for (int r = 0; r < Repeticoes; ++r) {
        BancoBench copia;
        // The declarations are inserted before the timer starts, so only the job itself is timed.
        const QVector<qint64> ids = copia.banco().isOpen() ? InsereDeclaracoes(copia.banco()) : QVector<qint64>{};
        QElapsedTimer t;
        if (ids.isEmpty() || !trabalho(copia.banco(), ids, t))
            return -1;
        const qint64 ns = t.nsecsElapsed();
        melhor = melhor < 0 ? ns : std::min(melhor, ns);
    }
    return melhor;
}

qint64 Importa(const QByteArray& arquivo)
{
    // The import takes no ids; only the bare load uses them.
    return Melhor([&](QSqlDatabase& banco, const QVector<qint64>&, QElapsedTimer& t) {
        ProgressoNulo progresso;
        t.start();
        const ResultadoPlanilha r = ImportaPlanilha(banco, LePlanilha(arquivo), true, progresso);
        if (!r.gravado) {
            // At most the first five spreadsheet errors are printed, followed by the database
            // error.
            for (const ErroPlanilha& e : r.erros.mid(0, 5))
                std::fprintf(stderr, "line %d %s: %s %s\n", e.linha, qPrintable(e.coluna), qPrintable(e.aviso.codigo),
                             qPrintable(e.aviso.literal));
            std::fprintf(stderr, "%s\n", qPrintable(r.erroBanco.text()));
            return false;
        }
        return true;
    });
}

qint64 CargaSimples(const QVector<Debito>& debitos)
{
    return Melhor([&](QSqlDatabase& banco, const QVector<qint64>& ids, QElapsedTimer& t) {
        // The timer starts before the transaction, so its commit is counted as it is in the
        // import.
        t.start();
        Transacao transacao(banco);
        QSqlQuery debito(banco), parcelamento(banco);
        debito.prepare(QStringLiteral(
            "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
            "In_Ano_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, "
            "In_Trimestre_Apuracao, In_Debito_SCP, No_PA, Va_Debito) "
            "VALUES (?, '1', '03', ?, 'M', '2016', '06', '00', ?, '', '', 0, 'Junho / 2016', ?)"));
        parcelamento.prepare(QStringLiteral("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, "
                                            "Va_Parcelado_Debito, In_Tipo_processo) VALUES (?, '', 0, '0')"));
        for (const Debito& d : debitos) {
            // The establishment keeps only its last six digits: the branch and the two check
            // digits. Each debt is followed by its empty instalment row, tied to it by
            // lastInsertId.
            if (!ExecutaBench(debito, {ids[d.declaracao], d.receita, d.estabelecimento.right(6), d.valor})
                || !ExecutaBench(parcelamento, {debito.lastInsertId()}))
                return false;
        }
        return transacao.confirma();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QVector<Debito> mil = Debitos(1000);
    const QVector<Debito> dezMil = Debitos(10000);
    const qint64 tMil = Importa(Arquivo(mil));
    const qint64 tDezMil = Importa(Arquivo(dezMil));
    // The bare load stores the same 10,000 debts that the larger spreadsheet holds.
    const qint64 tCarga = CargaSimples(dezMil);
    if (tMil <= 0 || tDezMil <= 0 || tCarga <= 0)
        return 2;
    bool dentro = ConfereRazao("spreadsheet 10k debts / bare insert of their rows", tDezMil, tCarga, 3);
    // dentro is ANDed after the call, so both ratios are always checked and printed.
    dentro = ConfereRazao("spreadsheet 10k debts / spreadsheet 1k debts", tDezMil, tMil, 12) && dentro;
    return dentro ? 0 : 1;
}
