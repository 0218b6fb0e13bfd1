// Large grids against a bare QTableView over the same SELECT: the group
// sheet of 5,000 debts opened from the tree, the pendency list of 5,000 rows,
// and the open and delete windows over 2,000 declarations. Each is timed to
// its first paint (best of a few), then scrolled from top to bottom a page at
// a time, where the slowest page is compared: a grid that reads every row
// at once, or a page that stalls, shows here.
#include "ApoioBench.h"
#include "DeclaracaoBench.h"
#include "FichaDebito.h"
#include "GradeDebitos.h"
#include "JanelaPrincipalTeste.h"
#include "ListaPendencias.h"
#include "SelecaoDeclaracoes.h"
#include "frmAbrir_Decla.h"
#include "frmExcluir_Decla.h"
#include "frmVerifica.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

namespace {

constexpr int Declaracoes = 2000;
constexpr int DebitosNoGrupo = 5000;
constexpr int Pendencias = 5000;
constexpr int Repeticoes = 5;
constexpr double Limite = 2;

void pinta(QWidget* janela)
{
    QCoreApplication::processEvents();
    janela->grab();
}

// The statement of a grid over a QSqlQueryModel, for its bare view.
ConsultaSQL consultaDa(const QTableView* grade)
{
    const auto* modelo = qobject_cast<const QSqlQueryModel*>(grade->model());
    if (!modelo)
        return {};
    return {modelo->query().lastQuery(), modelo->query().boundValues()};
}

// The bare view, opened and painted at the size of the grid it stands for
// (a model refuses a forward-only query, so not ConsultaSQL::executa).
struct VistaBase {
    QSqlQueryModel modelo;
    QTableView vista;
    bool abre(const QSqlDatabase& banco, const ConsultaSQL& consulta, QSize tamanho)
    {
        QSqlQuery q(banco);
        if (!q.prepare(consulta.texto))
            return false;
        for (const QVariant& v : consulta.valores)
            q.addBindValue(v);
        if (!q.exec())
            return false;
        modelo.setQuery(std::move(q));
        vista.setModel(&modelo);
        vista.resize(tamanho);
        vista.show();
        pinta(&vista);
        return modelo.rowCount() > 0;
    }
};

// The slowest page of a scroll from top to bottom, the rows read on the way;
// the best of three scrolls.
qint64 piorPagina(QTableView* grade)
{
    qint64 melhor = -1;
    for (int passada = 0; passada < 3; ++passada) {
        QScrollBar* barra = grade->verticalScrollBar();
        barra->setValue(0);
        pinta(grade->viewport());
        qint64 pior = 0;
        for (int passo = 0; passo < 100000; ++passo) {
            const bool fim = barra->value() == barra->maximum() && !grade->model()->canFetchMore({});
            if (fim)
                break;
            QElapsedTimer t;
            t.start();
            barra->setValue(barra->value() + barra->pageStep());
            pinta(grade->viewport());
            pior = std::max(pior, t.nsecsElapsed());
        }
        melhor = melhor < 0 ? pior : std::min(melhor, pior);
    }
    return melhor;
}

// The grids named on the command line (a part of the name each), or all.
QStringList gradesPedidas;

// Opening to the first paint, then scrolling, of a grid against its bare view.
bool compara(const char* nome, const QSqlDatabase& banco, const std::function<QWidget*()>& abre,
             const std::function<QTableView*(QWidget*)>& gradeDe, const std::function<void(QWidget*)>& fecha,
             const std::function<ConsultaSQL(const QTableView*)>& consultaBase = consultaDa)
{
    const QString nomeGrade = QString::fromUtf8(nome);
    if (!gradesPedidas.isEmpty()
        && std::none_of(gradesPedidas.cbegin(), gradesPedidas.cend(),
                        [&](const QString& pedida) { return nomeGrade.contains(pedida); }))
        return true;
    QWidget* aberta = nullptr;
    const qint64 tAbre = MelhorTempo(Repeticoes, [&] {
        if (aberta)
            fecha(aberta);
        aberta = abre();
        if (aberta)
            pinta(aberta->window());
        return aberta != nullptr;
    });
    QTableView* grade = aberta ? gradeDe(aberta) : nullptr;
    if (tAbre < 0 || !grade) {
        std::fprintf(stderr, "%s: not opened\n", nome);
        return false;
    }
    const ConsultaSQL consulta = consultaBase(grade);
    const QSize tamanho = grade->size();
    std::unique_ptr<VistaBase> base;
    const qint64 tBase = MelhorTempo(Repeticoes, [&] {
        base = std::make_unique<VistaBase>();
        return base->abre(banco, consulta, tamanho);
    });
    if (tBase < 0) {
        std::fprintf(stderr, "%s: bare view not opened\n", nome);
        fecha(aberta);
        return false;
    }
    const qint64 pBase = piorPagina(&base->vista);
    const qint64 pGrade = piorPagina(grade);
    fecha(aberta);
    const QByteArray abrir = QByteArray(nome) + " opens";
    const QByteArray rolar = QByteArray(nome) + " slowest page";
    const bool ok = ConfereRazao(abrir.constData(), tAbre, tBase, Limite);
    return ConfereRazao(rolar.constData(), pGrade, pBase, Limite) && ok;
}

bool inserePendencias(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral(
        "INSERT INTO ERRO (id_declaracao, Nu_Botao, No_Pasta, Nu_Ficha, NO_FICHA, Nu_Mensagem, In_Mensagem, "
        "No_Mensagem, No_Pa, No_Pa_Invertido, In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, "
        "Nu_CNPJ_Incorporacao, Nu_CNPJ_Estabelecimento, In_Tipo_Formato_Mensagem, Id_Debito, Id_Quota, Id_Credito) "
        "VALUES (?, '02', 'Débitos/Créditos', '01', 'Débitos', '001440', '2', "
        "'Débito com periodicidade incompatível com a do grupo.', ?, ?, '02', 'IRRF', '056101', '', '', '04', "
        "0, 0, 0)"));
    QSqlQuery transacao(banco);
    transacao.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < Pendencias; ++i)
        if (!ExecutaBench(q, {idDeclaracao, QStringLiteral("Junho / %1").arg(2000 + i % 20),
                              QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))}))
            return false;
    return transacao.exec(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gradesPedidas = app.arguments().mid(1);
    JanelaPrincipalTeste j;
    QSqlDatabase& banco = j.banco();
    const qint64 id = criaDeclaracao(banco, CnpjBench(0), DebitosNoGrupo);
    for (int i = 1; id != 0 && i < Declaracoes; ++i)
        if (criaDeclaracao(banco, CnpjBench(i), 0) == 0)
            return 2;
    if (id == 0 || !inserePendencias(banco, id) || !j.abre())
        return 2;
    j.janela->resize(1280, 900);
    j.escolhePor(QStringLiteral("Abrir"), id);
    QTreeWidget* arvore = j.pasta(QStringLiteral("Débitos/Créditos"));
    if (!arvore)
        return 2;
    const ContextoJanela contexto{j.p.estado, j.p.mensagens, j.p.servicos, j.janela.get()};
    const auto fechaFicha = [&](QWidget*) {
        j.janela->area()->closeAllSubWindows();
        QCoreApplication::processEvents();
    };
    const auto fechaJanela = [](QWidget* janela) { delete janela; };
    const auto consultaDeclaracoes = [](const QTableView*) {
        return SelecaoDeclaracoes::Consulta(SelecaoDeclaracoes::Ordem::PorCNPJ);
    };
    const auto gradeTDBG = [](QWidget* w) { return w->findChild<QTableView*>(QStringLiteral("TDBG")); };

    bool ok = compara("group sheet of 5,000 debts", banco, [&]() -> QWidget* {
        if (!JanelaPrincipalTeste::clicaNo(arvore, {QStringLiteral("IRRF")}))
            return nullptr;
        QMdiSubWindow* frente = j.janela->area()->activeSubWindow();
        return frente ? qobject_cast<FichaDebito*>(frente->widget()) : nullptr;
    }, gradeTDBG, fechaFicha, [&](const QTableView*) {
        return GradeDebitos::Linhas({}, id, j.p.estado.DebitoAtual.GrupoTributo);
    });

    ok = compara("pendency list of 5,000 rows", banco, [&]() -> QWidget* {
        auto* lista = new frmVerifica(contexto);
        lista->show();
        return lista;
    }, [](QWidget* w) { return static_cast<frmVerifica*>(w)->grade(); }, fechaJanela,
       [](const QTableView*) { return ConsultaSQL{ConsultaPendencias(), {}}; }) && ok;

    ok = compara("open window of 2,000 declarations", banco, [&]() -> QWidget* {
        auto* janela = new frmAbrir_Decla(j.p.estado, j.p.mensagens, j.janela.get());
        janela->show();
        return janela;
    }, [](QWidget* w) { return w->findChild<QTableView*>(); }, fechaJanela, consultaDeclaracoes) && ok;

    ok = compara("delete window of 2,000 declarations", banco, [&]() -> QWidget* {
        auto* janela = new frmExcluir_Decla(j.p.estado, j.p.mensagens, j.janela.get());
        janela->show();
        return janela;
    }, [](QWidget* w) { return w->findChild<QTableView*>(); }, fechaJanela, consultaDeclaracoes) && ok;
    return ok ? 0 : 1;
}
