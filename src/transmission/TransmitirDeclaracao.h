#pragma once
// Hands one delivery file to the transmission program and tells the user
// how it went.
#include <QString>

class BibliotecaTransmissao;
class QWidget;
struct ContextoJanela;

// True when the declaration counts as transmitted (result 0 or 2). Without
// the transmission program frmRecNet tells where to get it; a library that
// cannot be loaded is reported; a result starting with "19" asks the
// library's question and ends in one of the two answers.
bool TransmitirDeclaracao(const ContextoJanela& contexto, BibliotecaTransmissao& biblioteca, const QString& arquivo,
                          QWidget* janela, const QString& descricao, int modo);
