#pragma once
// The program's start-up: environment checks, database repair and
// compaction, then the main window's load step (connection, version check,
// recovery of interrupted operations, output folder, dictionaries).
#include <QString>
#include <array>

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

// Steps 1 to 13, up to showing the main window; false when the program must stop.
bool IniciaPrograma(EstadoPrograma& estado, Mensageiro& mensagens, AmbienteSistema& ambiente,
                    const QString& pastaPrograma);

// The load step of the main window without its widgets; false when the
// program must stop (998007 was shown).
bool CarregaPrincipal(EstadoPrograma& estado, Mensageiro& mensagens);

// Deletes the declarations an interrupted import or restore left behind.
void RecuperaOperacoesInterrompidas(EstadoPrograma& estado);
