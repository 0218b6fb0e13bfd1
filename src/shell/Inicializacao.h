#pragma once
// The program's start-up: environment checks, database repair and
// compaction, then the main window's load step (connection, version check,
// recovery of interrupted operations, output folder, dictionaries).
#include <QString>
#include <array>
#include <functional>

class AmbienteSistema;
class Mensageiro;
struct ConfiguracaoRegional;
struct EstadoPrograma;

inline const QString NomeArquivoAjuda = QStringLiteral("TAVOMensal36.qch");
inline const QString PastaDeclaracoesGravadas = QStringLiteral("Declaracoes Gravadas");
inline const QString DataVersao = QStringLiteral("03/02/2022");

// Which of the three groups of regional settings are wrong.
struct FalhasRegionais {
    bool moeda = false;
    bool numero = false;
    bool data = false;
    bool alguma() const { return moeda || numero || data; }
};
FalhasRegionais ConfereConfiguracaoRegional(const ConfiguracaoRegional& c);

// "360" for "3.6.0": the last three characters of each number, one after the other.
QString VersaoPrograma(const QString& versaoProjeto);
// "TAVOM3.6" followed by the program version.
QString VersaoBancoEsperada(const QString& versaoPrograma);

// Month names right-aligned in 9 characters, 0 and 13 wrapping around the year.
const std::array<QString, 14>& NomesMeses();

// The checks of steps 1 to 13 that need no database work, up to showing the
// main window; false when the program must stop. The window shows without
// touching the database.
bool IniciaPrograma(EstadoPrograma& estado, Mensageiro& mensagens, AmbienteSistema& ambiente,
                    const QString& pastaPrograma);

// The rest of start-up, once the main window is on the screen: the database
// is repaired, compacted when it has free pages to give back (without them
// compaction changes nothing), and only then loaded by carregaJanela (the
// main window's load step). False when the program must stop.
bool ConcluiInicio(EstadoPrograma& estado, Mensageiro& mensagens, AmbienteSistema& ambiente,
                   const std::function<bool()>& carregaJanela);

// The load step of the main window without its widgets; false when the
// program must stop (998007 was shown).
bool CarregaPrincipal(EstadoPrograma& estado, Mensageiro& mensagens);

// Deletes the declarations an interrupted import or restore left behind.
void RecuperaOperacoesInterrompidas(EstadoPrograma& estado);
