#pragma once
// What windows use to reach outside the program: the printer, the file
// choosers and the web browser. The program passes real ones down through
// ContextoJanela; tests pass their own.
#include <QString>
#include <functional>

class EscolhaArquivos;
class Impressora;

struct Servicos {
    Impressora& impressora;
    EscolhaArquivos& arquivos;
    std::function<void(const QString&)> abrePagina;
};
