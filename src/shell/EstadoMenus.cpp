/*
 * Builds the lists that the main window applies to its menus and toolbar. With no declaration
 * open, items that need declarations follow whether any exist, and items that need an open one are
 * off. With a declaration open, every listed item is on.
 */
#include "EstadoMenus.h"

#include <QStringList>

namespace {

// Items usable only when at least one declaration exists.
const QStringList ItensComDeclaracoes = {QStringLiteral("Abrir"), QStringLiteral("Excluir"),
                                         QStringLiteral("Gravar"), QStringLiteral("ImprimirDeclaracao"),
                                         QStringLiteral("GravarCopia")};
// Items usable only while a declaration is open.
const QStringList ItensDeclaracaoAberta = {QStringLiteral("Fechar"), QStringLiteral("Verificar")};

} // namespace

QVector<Habilitacao> MenusSemDeclaracao(int quantidade)
{
    QVector<Habilitacao> r;
    for (const QString& item : ItensComDeclaracoes)
        r.append({item, quantidade > 0});
    for (const QString& item : ItensDeclaracaoAberta)
        r.append({item, false});
    return r;
}

QVector<Habilitacao> MenusDeclaracao()
{
    QVector<Habilitacao> r;
    // Both lists together, so all seven items are enabled.
    for (const QString& item : ItensComDeclaracoes + ItensDeclaracaoAberta)
        r.append({item, true});
    return r;
}

QVector<std::pair<int, bool>> BotoesSemDeclaracao(int quantidade)
{
    // Positions 2, 10, 12 and 14 are always on, and 3 is on only when declarations exist. Position
    // 11 is not listed, so it keeps its state.
    return {{2, true}, {10, true}, {12, true}, {14, true}, {3, quantidade > 0},
            {4, false}, {5, false}, {6, false}, {8, false}};
}

QVector<std::pair<int, bool>> BotoesDeclaracao()
{
    // Only these five positions are switched; the others keep their state.
    return {{3, true}, {4, true}, {5, true}, {6, true}, {8, true}};
}
