#pragma once
// The base of every data-entry sheet: title, grid of the table's rows, an
// editing area, the include/alter/delete and ok/cancel panels, the editing
// cycle and the shared key and mouse rules. A sheet declares its table, its
// fields with their group tags, its grid query and its checks.
#include "ConsultaSQL.h"
#include "RegistroFichas.h"

#include <QSqlQueryModel>
#include <QVariantMap>
#include <QWidget>

class ModeloPaginas;
class Navegador;
class QFormLayout;
class QLabel;
class QPushButton;
class QSqlError;
class QSqlRecord;
class QTableView;

class Ficha : public QWidget {
    Q_OBJECT
public:
    // estadoFicha is the sheet-state text of the sheet's family
    // (EstadoDebito, EstadoCredito, EstadoQuota or EstadoTrimAnterior).
    Ficha(const ContextoJanela& contexto, QString& estadoFicha, const QString& tabela, const QString& chave);

    void defineNavegador(Navegador* navegador) { m_navegador = navegador; }
    const QString& estado() const { return m_estadoFicha; }

    // Reloads the grid and shows the row at the current one's place.
    void carregaGrade();
    // Makes the row of the key the current one, when the grid has it.
    void mostraLinhaDoId(qint64 id);

    // The buttons, in the order of their panels.
    void Incluir();
    void Alterar();
    void Ok();
    void Cancelar();
    void Excluir();

signals:
    // After every change of the editing state, once the window follows it.
    void estadoMudou(const QString& estado);

protected:
    // Declared by the sheet: the grid's rows, or with gradePorPaginas the
    // keys of its rows in the grid's order.
    virtual ConsultaSQL consultaGrade() const = 0;
    // The sheet's checks; each failing one shows its message (in the current
    // ModoTela, so the navigation stays disabled) and returns false.
    virtual bool criticaFicha() = 0;
    // The sheet's own confirmation before a row is deleted.
    virtual bool confirmaExclusao() = 0;
    // Columns the sheet adds when it writes a row (owner key, computed values).
    virtual QVariantMap colunasCalculadas() const { return {}; }
    // The situation that colours the fields that may be changed.
    virtual int situacaoAlteracao() const { return 13; }
    // Write and delete one row; a sheet whose row changes others with it
    // (totals of the owner) does all of it in one transaction. gravaLinha
    // gives the row's key (id 0: a new row), 0 when nothing was stored. Both
    // report a failure through informaErro and repeat the write when asked.
    virtual qint64 gravaLinha(qint64 id, const QVariantMap& valores);
    virtual bool excluiLinha(qint64 id);
    virtual void depoisDeGravar(qint64 /*id*/, bool /*inclusao*/) {}
    virtual void depoisDeExcluir() {}
    virtual void recarregaListas() {}
    // After the bound fields show the current row (an empty record: no row).
    virtual void linhaMostrada(const QSqlRecord& /*linha*/) {}

    // A field bound to a column of the table (an empty column: shown only).
    // tipoTecla is the FiltraTecla kind of the field.
    void adicionaCampo(const QString& rotulo, QWidget* campo, const QString& coluna, const QString& grupo,
                       const QString& tipoTecla = {}, bool decimais = false, bool menos = false);
    void defineTitulo(const QString& titulo);
    // Lets A&lterar through; sheets without it change rows by deleting and including.
    void permiteAlterar(bool permite);
    void usaAtalhosAmpliados();
    // Sheets of one row that always exists: only A&lterar.
    void somenteAlteracao();
    // A deletion answered "No" goes to the last row.
    void recusaDeExclusaoVaiAoFim();
    // A grid of thousands of rows: only the columns it needs (as in a SELECT
    // over the sheet's table), read a page at a time by the key as they are
    // shown; the fields show the table's whole row, read by its key. Called
    // in the sheet's constructor, before it connects to the grid's model.
    void gradePorPaginas(const QString& colunas);

    Navegador* navegador() const { return m_navegador; }
    EstadoPrograma& programa() const { return m_contexto.estado; }
    Mensageiro& mensagens() const { return m_contexto.mensagens; }
    QTableView* grade() const { return TDBG; }
    // The grid's model; its header names are the statement's column names.
    QAbstractItemModel& modelo() const;
    QList<QWidget*> campos() const;
    // The field bound to a column, nullptr when none.
    QWidget* campoDaColuna(const QString& coluna) const;
    // Shows the error of a failed write or delete through TrataErro; true
    // when the user asked to try again.
    bool informaErro(const QSqlError& erro);
    // The key of the grid's current row, 0 when there is none.
    qint64 idAtual() const;
    // The grid's row of the key, -1 when none.
    int linhaDoId(qint64 id) const;
    qint64 idDaLinha(int linha) const;
    // The row the fields show: the grid's, or the table's whole row.
    QSqlRecord registroDaLinha(int linha) const;

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    struct Campo {
        QWidget* controle;
        QString coluna;
        QString tipoTecla;
        bool decimais;
        bool menos;
    };

    void mudaEstado(const QString& estado);
    // The fields follow the grid's current row.
    void segueSelecao();
    void mostraLinhaAtual();
    void vinculaGrade();
    // Makes the row current (the nearest one when past either end) and shows it.
    void posiciona(int linha);
    // The key of the stored row, 0 when nothing was stored.
    qint64 gravaFicha();
    bool trataTecla(QObject* objeto, QKeyEvent* tecla);
    void cancelaEdicao();
    void proximoCampoDigitavel();
    const Campo* campoDe(const QObject* objeto) const;

    ContextoJanela m_contexto;
    QString& m_estadoFicha;
    QString m_tabela;
    QString m_chave;
    Navegador* m_navegador = nullptr;
    QSqlQueryModel m_modelo;
    ModeloPaginas* m_paginas = nullptr; // in m_modelo's place, for a paged grid
    QVector<Campo> m_campos;
    qint64 m_idEditado = 0;
    bool m_permiteAlterar = true;
    bool m_atalhosAmpliados = false;
    bool m_recusaVaiAoFim = false;

    QLabel* lblTituloForm;
    QWidget* PicGrid;
    QTableView* TDBG;
    QWidget* picEdicao;
    QFormLayout* m_formulario;
    QWidget* panInclAltExc;
    QWidget* pancmdOkCancel;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
};
