#pragma once
// The printout of the revenue-code table: each tax group from a new page,
// 40 lines of codes at most per page. It runs to the end once started, and
// shows its own boxes.
#include <QDate>
#include <QSqlDatabase>

class Mensageiro;
class ObjetoImpressora;

void ImprimeTabelaCodigos(const QSqlDatabase& banco, ObjetoImpressora& Printer, Mensageiro& mensagens,
                          const QDate& hoje);
