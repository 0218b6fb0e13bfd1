#pragma once
// "Importar Declaração": the place, folder and file to import, and while the
// import runs the file's identification and its progress. Errors the run
// wrote are listed in frmErroImportacao afterwards.
#include "JanelaModal.h"
#include "LerDisquete.h"
#include "RegistroFichas.h"

#include <QElapsedTimer>
#include <QStringList>
#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmImportar : public JanelaModal, private ObservadorImportacao {
    Q_OBJECT
public:
    explicit frmImportar(const ContextoJanela& contexto);

    // The folder the lists show, ending in "/".
    const QString& pastaAtual() const { return m_pasta; }

    void done(int resultado) override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void registro(int qtdLinhas, int numeroSequencia, const QString& tipo) override;
    void identificacao(const IdentificacaoImportada& dados) override;

    void preencheLocais();
    void escolheLocal(int indice);
    void abrePasta(const QString& pasta);
    void mostraPastas();
    void copiaArquivo(bool ativaOk);
    void ok();
    void pinta(bool forca);

    ContextoJanela m_contexto;
    QStringList m_locais;
    int m_localAnterior = 0;
    QString m_pasta;
    QElapsedTimer m_ultimaPintura;

    QLabel* Label1;
    QGroupBox* Frame1;
    QComboBox* DrvDrive;
    QTreeWidget* DirDiretorio;
    QLineEdit* Text1;
    QListWidget* lstArquivos;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdAjuda;
    QFrame* fraDeclaracao;
    QProgressBar* ProgressBar1;
    std::array<QLabel*, 4> lblSeqReg;
    QLabel* lblNome;
    QLabel* lblCGC;
    QLabel* lblTributacao;
    QLabel* lblTipo;
    QLabel* lblSituacao;
    QLabel* lblDataEvento;
};
