#pragma once
// The import file read at byte positions: lines end at CR LF, bytes are code
// page 1252 and a record counts as at most its first 1,500 characters.
#include "EstadoImportacao.h"

#include <QFile>
#include <QString>

class ArquivoImportacao {
public:
    static constexpr int TamanhoMaximoRegistro = 1500;

    explicit ArquivoImportacao(const QString& caminho) : m_arquivo(caminho) {}

    bool abre();
    qint64 tamanho() const { return m_tamanho; }
    bool fim(const EstadoImportacao& e) const { return e.PosicaoLeitura >= m_tamanho; }

    // One streaming pass: the number of lines, and whether one begins with
    // "T9" (the program's own files go on with the receipt after the trailer).
    bool ContaRegistros(int& qtdLinhas);

    // The first n bytes of the file, decoded.
    QString inicio(int n);

    // At the record position, skips empty lines (each one a record of the
    // sequence) and gives the next 3 characters; "T9 " for a trailer.
    QString Obtem_Tipo(EstadoImportacao& e);

    // The line at the record position, without its CR LF and cut at
    // TamanhoMaximoRegistro characters; moves the position to the next line.
    QString leLinha(EstadoImportacao& e);

private:
    // The line at posicao (at most limite bytes kept) and the offset just
    // past its CR LF, or the file's end.
    QByteArray linhaEm(qint64 posicao, int limite, qint64& proxima);
    // The bytes of the read window from posicao on, at least minimo of them
    // unless the file ends first; the window moves there when it must.
    QByteArrayView aPartirDe(qint64 posicao, qint64 minimo = 1);

    QFile m_arquivo;
    qint64 m_tamanho = 0;
    // Records are read in order, so one block serves many of them.
    QByteArray m_janela;
    qint64 m_inicioJanela = 0;
};
