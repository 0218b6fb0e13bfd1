#pragma once
// Program state over a test database holding one declaration, which is the
// open one, with helpers to add debts and rows.
#include "Moeda.h"
#include "Motor.h"
#include "ProgramaTeste.h"
#include "Registros.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// A debt row as a test describes it; the fixture stores it.
struct DebitoTeste {
    DebitoTeste(const QString& g, const QString& c, const QString& p = QStringLiteral("M"), Moeda v = {},
                const QString& t = QStringLiteral("1"), const QString& m = QStringLiteral("06"))
        : grupo(g), codigo(c), periodicidade(p), mes(m), tipo(t), valor(v)
    {
    }
    QString grupo;
    QString codigo;
    QString periodicidade = QStringLiteral("M");
    QString dia = QStringLiteral("00");
    QString mes = QStringLiteral("06");
    QString ano = QStringLiteral("2016");
    QString estabelecimento;
    QString incorporacao;
    int scp = 0;
    QString tipo = QStringLiteral("1");
    Moeda valor;
    bool saldoQuotas = false;
};

template <typename Apresentador>
class FixturaDebitosCom : public ProgramaTesteCom<Apresentador> {
public:
    // mofg AAAAMM; periodoFinal DDMM (the month's last day when empty).
    explicit FixturaDebitosCom(const QString& mofg = QStringLiteral("201606"),
                               const QString& situacao = QStringLiteral("0"),
                               const QString& primeiroDia = QStringLiteral("01"), const QString& periodoFinal = {})
    {
        const QString fim = periodoFinal.isEmpty()
            ? QString::number(QDate(mofg.left(4).toInt(), mofg.mid(4).toInt(), 1).daysInMonth()) + mofg.mid(4)
            : periodoFinal;
        const qint64 id = executa("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                                  "Da_Periodo_Inicial, Da_Periodo_Final) VALUES ('11222333000181', ?, ?, '00000000', ?, ?)",
                                  {mofg, situacao, primeiroDia, fim})
                              .toLongLong();
        executa("INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao) VALUES (?)", {id});
        recarrega();
    }

    QSqlDatabase& banco() { return this->bt.banco(); }

    // Reads the declaration row again into declaracao (after a test changes it).
    void recarrega()
    {
        QSqlQuery q(banco());
        q.exec(QStringLiteral("SELECT * FROM DECLARACAO"));
        q.next();
        CarregaDeclaracao(declaracao, q.record());
        this->estado.DeclaracaoAtual = declaracao;
    }

    QVariant executa(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q = roda(sql, valores);
        return ChaveInserida(q);
    }

    QVariant valor(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q = roda(sql, valores);
        return q.next() ? q.value(0) : QVariant();
    }

    using Debito = DebitoTeste;

    qint64 debito(const Debito& d)
    {
        return executa("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
                       "In_Dia_Apuracao, In_Mes_Apuracao, In_Ano_Apuracao, Nu_CNPJ_Estabelecimento, "
                       "Nu_CNPJ_Incorporacao, In_Debito_SCP, Va_Debito, In_saldo_quotas) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {declaracao.IdDeclaracao, d.tipo, d.grupo, d.codigo, d.periodicidade, d.dia, d.mes, d.ano,
                        d.estabelecimento, d.incorporacao, d.scp, d.valor.paraColuna(), d.saldoQuotas ? 1 : 0})
            .toLongLong();
    }

    // The DEBITO row as the sheets load it into DebitoAtual.
    RegistroDebito registro(qint64 idDebito)
    {
        QSqlQuery q(banco());
        q.prepare(QStringLiteral("SELECT * FROM DEBITO WHERE Id_Debito = ?"));
        q.addBindValue(idDebito);
        q.exec();
        q.next();
        RegistroDebito r;
        CarregaDebito(r, q.record());
        return r;
    }

    Moeda moeda(const QString& sql, const QVariantList& valores = {})
    {
        return Moeda::deColuna(valor(sql, valores));
    }

    RegistroDeclaracao declaracao;

private:
    // A fixture statement that fails stops the test run: its data is wrong.
    QSqlQuery roda(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery q(banco());
        const QString texto = MotorDe(banco()).insercaoComChave(banco(), sql);
        // Without values it runs unprepared: the server prepares no schema change.
        bool ok = valores.isEmpty() ? q.exec(texto) : q.prepare(texto);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!valores.isEmpty())
            ok = ok && q.exec();
        if (!ok)
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q;
    }
};

using FixturaDebitos = FixturaDebitosCom<ApresentadorTeste>;

inline Moeda reais(const char* texto)
{
    return *Moeda::deTexto(QString::fromUtf8(texto));
}
