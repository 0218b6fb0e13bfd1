#pragma once
// Sheets and command windows are registered by number or name so the shell
// opens them without depending on the subsystems that build them.
#include <QHash>
#include <QString>
#include <functional>

class QWidget;
class Mensageiro;
struct EstadoPrograma;
struct Servicos;

// Everything a sheet or a command window receives when it is created.
struct ContextoJanela {
    EstadoPrograma& estado;
    Mensageiro& mensagens;
    Servicos& servicos;
    QWidget* pai;
};

// A sheet: a child window of the main window's document area.
using FabricaFicha = std::function<QWidget*(const ContextoJanela&)>;
// A command: runs its own modal window; true when it changed the open declaration.
using ComandoJanela = std::function<bool(const ContextoJanela&)>;

class RegistroFichas {
public:
    void registra(const QString& nuFicha, FabricaFicha fabrica) { m_fichas.insert(nuFicha, std::move(fabrica)); }
    bool existe(const QString& nuFicha) const { return m_fichas.contains(nuFicha); }
    // nullptr when no sheet is registered under the number.
    QWidget* cria(const QString& nuFicha, const ContextoJanela& contexto) const
    {
        const auto f = m_fichas.constFind(nuFicha);
        return f == m_fichas.constEnd() ? nullptr : (*f)(contexto);
    }

private:
    QHash<QString, FabricaFicha> m_fichas;
};

class RegistroComandos {
public:
    void registra(const QString& comando, ComandoJanela janela) { m_comandos.insert(comando, std::move(janela)); }
    bool existe(const QString& comando) const { return m_comandos.contains(comando); }
    const ComandoJanela* busca(const QString& comando) const
    {
        const auto c = m_comandos.constFind(comando);
        return c == m_comandos.constEnd() ? nullptr : &*c;
    }

private:
    QHash<QString, ComandoJanela> m_comandos;
};
