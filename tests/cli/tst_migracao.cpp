// tavo migrar: a program folder's declarations to an empty server database
// and back into another folder's file leave every row as it was and the
// delivery file written from it byte for byte the same.
#include "ApoioCopia.h"
#include "ArquivosImportacao.h"
#include "Banco.h"
#include "GravaArquivoEntrega.h"
#include "MotorServidor.h"
#include "ServidorTeste.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

// A program folder on the database file, whatever the run's server.
class PastaArquivo {
public:
    PastaArquivo()
        : m_conexao(QUuid::createUuid().toString())
    {
        for (const char* nome : {"TAVOMensal36.mdb", "TAVOMensal36.mdw", "TAVOMensal36.ini"}) {
            const QString destino = m_pasta.filePath(QLatin1String(nome));
            QFile::copy(QStringLiteral(TAVO_SEED_DIR "/") + QLatin1String(nome), destino);
            QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        m_banco = AbreConexao(m_pasta.filePath(QStringLiteral("TAVOMensal36.mdb")), m_conexao);
    }
    ~PastaArquivo()
    {
        m_banco.close();
        m_banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_conexao);
    }
    QSqlDatabase& banco() { return m_banco; }

    Execucao roda(QStringList argumentos) const
    {
        QProcess p;
        p.start(QStringLiteral(TAVO_CLI), argumentos << QStringLiteral("--programa") << m_pasta.path());
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Every row of every table but the run's work tables, with its row
    // number, in order.
    QStringList linhas() const
    {
        QStringList r;
        QSqlQuery tabelas(m_banco);
        tabelas.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name NOT LIKE 'sqlite%' ORDER BY name"));
        while (tabelas.next()) {
            if (TabelasDeTrabalho().contains(tabelas.value(0).toString()))
                continue;
            QSqlQuery q(m_banco);
            q.exec(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(tabelas.value(0).toString()));
            while (q.next()) {
                QStringList campos{tabelas.value(0).toString()};
                for (int i = 0; i < q.record().count(); ++i)
                    campos << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
                r << campos.join('|');
            }
        }
        return r;
    }

    // The delivery file the writer makes of the declaration of the CNPJ.
    QByteArray grava(const QString& cnpj) const
    {
        QSqlQuery q(m_banco);
        q.prepare(QStringLiteral("SELECT Id_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = ?"));
        q.addBindValue(cnpj);
        QTemporaryDir destino;
        const QString caminho = destino.filePath(QStringLiteral("entrega.dec"));
        ProgressoNulo progresso;
        if (!q.exec() || !q.next() || !GravaArquivoEntrega(m_banco, q.value(0).toLongLong(), caminho, progresso).gravado)
            return {};
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_pasta;
    QString m_conexao;
    QSqlDatabase m_banco;
};

} // namespace

class TstMigracao : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_servidor = ServidorTeste();
        if (!m_servidor)
            QSKIP("needs the run's test server");
        m_nome = QStringLiteral("m") + QUuid::createUuid().toString(QUuid::Id128);
        QCOMPARE(CriaBancoVazioServidorTeste(m_nome), QString());
        m_servidor->banco = m_nome;
    }
    void cleanup()
    {
        if (!m_nome.isEmpty())
            ExcluiBancoServidorTeste(m_nome);
        m_nome.clear();
    }

    void idaEVolta()
    {
        const QString url = m_servidor->texto();
        PastaArquivo origem;
        QTemporaryDir importacao;
        const Execucao importada =
            origem.roda({QStringLiteral("importar"), importacao.filePath(ArquivoTeste().grava(importacao.path()))});
        QCOMPARE(importada.status, 0);
        // Every table of a declaration, and a revenue code of the user's own.
        InsereDeclaracaoCopia(origem.banco(), QStringLiteral("11444777000161"), QStringLiteral("201603"));
        const QByteArray entrega = origem.grava(QStringLiteral("11222333000181"));
        QVERIFY(!entrega.isEmpty());
        const QStringList linhas = origem.linhas();
        QCOMPARE(linhas.filter(QRegularExpression(QStringLiteral("^DECLARACAO\\|"))).size(), 2);

        const Execucao ida = origem.roda({QStringLiteral("migrar"), QStringLiteral("--para"), url});
        QCOMPARE(ida.erros, QString());
        QCOMPARE(ida.saida, QStringLiteral("2 declaração(ões) migrada(s) para ") + url + '\n');
        QCOMPARE(ida.status, 0);

        PastaArquivo destino;
        const Execucao volta = destino.roda({QStringLiteral("migrar"), QStringLiteral("--de"), url});
        QCOMPARE(volta.erros, QString());
        QCOMPARE(volta.saida, QStringLiteral("2 declaração(ões) migrada(s) de ") + url + '\n');
        QCOMPARE(volta.status, 0);
        QCOMPARE(destino.linhas(), linhas);
        QCOMPARE(destino.grava(QStringLiteral("11222333000181")), entrega);
    }

    // Nothing is copied over what is there already.
    void recusas()
    {
        const QString url = m_servidor->texto();
        PastaArquivo origem;
        InsereDeclaracaoCopia(origem.banco());
        QCOMPARE(origem.roda({QStringLiteral("migrar"), QStringLiteral("--para"), url}).status, 0);
        const QStringList linhas = origem.linhas();

        const Execucao cheio = origem.roda({QStringLiteral("migrar"), QStringLiteral("--para"), url});
        QCOMPARE(cheio.status, 1);
        QCOMPARE(cheio.erros, QStringLiteral("não migrado: O banco de dados do servidor já tem tabelas: a migração "
                                             "pede um banco vazio.\n"));
        const Execucao comDeclaracoes = origem.roda({QStringLiteral("migrar"), QStringLiteral("--de"), url});
        QCOMPARE(comDeclaracoes.status, 1);
        QCOMPARE(comDeclaracoes.erros, QStringLiteral("não migrado: O banco de dados da pasta de dados já tem "
                                                      "declarações: a migração pede um banco sem declarações.\n"));
        QCOMPARE(origem.linhas(), linhas);
    }

private:
    std::optional<EnderecoServidor> m_servidor;
    QString m_nome;
};

QTEST_GUILESS_MAIN(TstMigracao)
#include "tst_migracao.moc"
