/*
 * Binds line edits to the columns of one declaration row. campo creates each edit sized to its
 * column's declared length or given a mask, and carrega reads the row into every edit. Leaving an
 * edit, whether through the key handler's aoSair or through confirmaCampoAtivo, runs the sheet's
 * check and then writes back that single column. An engine error is retried for as long as the
 * user asks.
 */
#include "CamposLinha.h"

#include "ComandosBanco.h"
#include "Motor.h"
#include "TeclasCadastro.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Text column sizes as the schema declares them ("VARCHAR(40)").
QHash<QString, int> tamanhosColunas(const QSqlDatabase& banco, const QString& tabela)
{
    // Columns with no declared size are left out, and a failed column query gives an empty map, so
    // every unmasked field then falls back to 255 characters.
    QHash<QString, int> tamanhos;
    for (const ColunaDeclarada& c : MotorDe(banco).colunas(banco, tabela, nullptr).value_or(QVector<ColunaDeclarada>()))
        if (const int t = TamanhoDeclarado(c))
            tamanhos.insert(c.nome, t);
    return tamanhos;
}

} // namespace

CamposLinha::CamposLinha(const QSqlDatabase& banco, const QString& tabela, qint64 idDeclaracao,
                         Mensageiro& mensagens, QWidget* janela)
    : QObject(janela)
    , m_linha(banco, tabela, idDeclaracao)
    , m_mensagens(mensagens)
    , m_teclas(new TeclasCadastro(this))
    , m_tamanhos(tamanhosColunas(banco, tabela))
{
    m_teclas->aoSair = [this](QWidget* campo) { sai(campo); };
}

CamposLinha::~CamposLinha()
{
    m_teclas->desliga();
}

QLineEdit* CamposLinha::campo(const QString& coluna, const QString& tipo, const QString& mascara)
{
    auto* c = new QLineEdit;
    c->setObjectName(coluna);
    if (mascara.isEmpty())
        c->setMaxLength(m_tamanhos.value(coluna, 255));
    else
        c->setInputMask(mascara + QStringLiteral(";_"));
    m_colunas.insert(c, coluna);
    m_teclas->adiciona(c, tipo);
    return c;
}

bool CamposLinha::carrega()
{
    if (!m_linha.carrega())
        return false;
    for (auto c = m_colunas.cbegin(); c != m_colunas.cend(); ++c)
        const_cast<QLineEdit*>(c.key())->setText(m_linha.texto(c.value()).trimmed());
    return true;
}

QString CamposLinha::valor(const QLineEdit* campo) const
{
    if (campo->inputMask().isEmpty())
        return campo->text().trimmed();
    QString v;
    // With a mask only letters and digits count, so a display of "123.456.789-0_" gives
    // "1234567890".
    for (const QChar c : campo->displayText())
        if (c.isLetterOrNumber())
            v += c;
    return v;
}

bool CamposLinha::grava(QLineEdit* campo)
{
    m_linha.altera(coluna(campo), valor(campo));
    QSqlError erro;
    while (!m_linha.grava(&erro)) {
        if (!RepeteAposErro(m_mensagens, erro)) {
            // When the user stops retrying, the row is read again from the table before failure is
            // reported.
            m_linha.carrega();
            return false;
        }
    }
    if (depoisDeGravar)
        depoisDeGravar(campo);
    return true;
}

void CamposLinha::confirmaCampoAtivo()
{
    if (auto* ativo = qobject_cast<QLineEdit*>(QApplication::focusWidget()); ativo && m_colunas.contains(ativo))
        sai(ativo);
}

void CamposLinha::sai(QWidget* campo)
{
    auto* c = static_cast<QLineEdit*>(campo);
    // A read-only declaration stores nothing, and a refusing check leaves the value unstored; what
    // the field shows then is left to the check.
    if (somenteConsulta || (critica && !critica(c)))
        return;
    grava(c);
}
