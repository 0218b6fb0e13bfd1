#pragma once
// Where backups go or come from: a mounted volume (the "drive"), a folder
// on it chosen through the folder chooser, the free space, and the backup
// files of the folder.
#include <QWidget>

class DiscoCopia;
class EscolhaArquivos;
class Mensageiro;
class QComboBox;
class QLabel;
class QListWidget;

class SeletorLocalCopia : public QWidget {
    Q_OBJECT
public:
    // pastaBanco: the database's folder, which gives the first place (PastaInicialCopia).
    SeletorLocalCopia(Mensageiro& mensagens, EscolhaArquivos& arquivos, DiscoCopia& disco, const QString& pastaBanco,
                      const QString& padrao, QWidget* pai = nullptr);

    QString pasta() const { return m_pasta; }
    // Sets the folder (and its volume) and lists it again.
    void definePasta(const QString& pasta);
    // Re-reads the volumes, the free space and the files.
    void atualiza();

signals:
    void pastaMudou(const QString& pasta);

private:
    void mudaUnidade(int indice);
    void escolhePasta();
    void voltaAoBanco();

    Mensageiro& m_mensagens;
    EscolhaArquivos& m_arquivos;
    DiscoCopia& m_disco;
    QString m_pastaBanco;
    QString m_padrao;
    QString m_pasta;
    QComboBox* m_unidade;
    QLabel* m_rotuloPasta;
    QLabel* m_espaco;
    QListWidget* m_lista;
};
