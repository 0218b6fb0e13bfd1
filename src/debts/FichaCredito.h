#pragma once
// The base of the credit sheets of one debt (or quota): grid of the owner's
// rows by rowid, writes and deletes that keep the owner's total in the same
// transaction, the total line, the title, the deletion question, and the
// field checks run when a field is left.
#include "Aviso.h"
#include "CreditosDebito.h"
#include "CriticasCredito.h"
#include "Ficha.h"

#include <QHash>
#include <functional>

class CampoMascarado;
class CampoProcesso;
class QComboBox;
class CampoValor;
class QLabel;
class QLineEdit;

class FichaCredito : public Ficha {
    Q_OBJECT
public:
    FichaCredito(const ContextoJanela& contexto, const QString& nome, const QString& nomeFicha, TipoCredito tipo);

protected:
    struct ColunaGrade {
        QString expressao; // SQL over the credit table
        QString titulo;
        bool valor = false; // an amount column
    };
    virtual QVector<ColunaGrade> colunasGrade() const = 0;
    virtual QString ordemGrade() const = 0;
    // Binds the grid and shows the rows and the total; called by each sheet
    // once its fields are in place.
    void inicia();

    ConsultaSQL consultaGrade() const override;
    bool confirmaExclusao() override;
    int situacaoAlteracao() const override { return 1; }
    qint64 gravaLinha(qint64 id, const QVariantMap& valores) override;
    bool excluiLinha(qint64 id) override;
    void depoisDeGravar(qint64 id, bool inclusao) override;
    void depoisDeExcluir() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // The check run when the field is left while editing.
    void criticaAoSair(QWidget* campo, std::function<ResultadoCritica()> critica);
    // Shows the notices and the finding of a check and focuses the field it
    // names; a field check also puts the field back (altering) or empties it
    // (including). True when nothing stops the row.
    bool aceita(const ResultadoCritica& resultado, bool doCampo);
    // The field that shows a column; sheets with fields they bind themselves
    // add theirs.
    virtual QWidget* campoDe(const QString& coluna) const { return campoDaColuna(coluna); }
    // Puts the stored value back into a field (an empty one while including).
    virtual void restauraCampo(const QString& coluna);

    // The DARF of a payment, a deduction or a judicial deposit: its fields,
    // their checks and the total kept live.
    struct CamposDarf {
        CampoMascarado* periodo;
        CampoMascarado* cpfcnpj;
        QLineEdit* codigo;
        CampoMascarado* vencimento;
        QLineEdit* referencia; // nullptr on the deposit
        CampoValor* principal;
        CampoValor* multa;
        CampoValor* juros;
        CampoValor* total;
    };
    // mensagemCodigo: the message of an unknown revenue code, empty when the
    // code is not checked on leaving.
    CamposDarf adicionaCamposDarf(const QString& colunaCPFCNPJ, const QString& mensagemCodigo, bool comReferencia);
    void calculaTotalDarf(const CamposDarf& darf);

    // A process type list and its number: type "0" (or none) leaves the
    // number empty and closed; a type chosen while editing empties it and
    // gives it the type's layout.
    void ligaProcesso(QComboBox* tipo, CampoProcesso* numero);
    void aplicaTipoProcesso(QComboBox* tipo, CampoProcesso* numero, bool habilitado);
    // Fills a list from a code table query: text column, code column.
    void carregaLista(QComboBox* lista, const ConsultaSQL& consulta, const QString& texto, const QString& codigo);

    ContextoCredito contextoCredito() const;
    TipoCredito tipoCredito() const { return m_tipo; }
    bool ehQuota() const { return m_dono.ehQuota(); }
    const RegistroDebito& debito() const;
    // A column of the grid's current row (null when there is none).
    QVariant valorGuardado(const QString& coluna) const;

private:
    void mostraTotal();

    TipoCredito m_tipo;
    DonoCredito m_dono;
    QHash<const QObject*, std::function<ResultadoCritica()>> m_criticas;
    bool m_criticando = false;
    QLabel* lblTotal;
};
