#pragma once
// The transmission program's library, loaded at run time: the program calls
// its one function and reads back the result and the message. The real one
// loads the library file with QLibrary; tests script their own.
#include <QString>
#include <QtGlobal>

struct RespostaBiblioteca {
    bool chamada = false; // false: the library could not be loaded or lacks the function
    qint32 resultado = 0;
    QString mensagem;     // the library's message, or why it was not called
};

class BibliotecaTransmissao {
public:
    virtual ~BibliotecaTransmissao() = default;
    // EnviarDeclaracaoEx2 of the library file arquivoBiblioteca (a full path).
    virtual RespostaBiblioteca envia(const QString& arquivoBiblioteca, quintptr janela, const QString& declaracao,
                                     int modo) = 0;
};

class BibliotecaTransmissaoQt final : public BibliotecaTransmissao {
public:
    RespostaBiblioteca envia(const QString& arquivoBiblioteca, quintptr janela, const QString& declaracao,
                             int modo) override;
};
