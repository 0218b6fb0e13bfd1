#pragma once
// The command line of the tool: sub-command, selection and options, checked
// before anything touches the program folder.
#include <QString>
#include <QStringList>

// Exit codes: every item done, some item with errors or refused, a wrong call.
namespace Saida {
constexpr int Sucesso = 0;
constexpr int FalhaItem = 1;
constexpr int ChamadaErrada = 2;
} // namespace Saida

struct ChamadaCli {
    QString comando;   // listar, verificar, gravar, imprimir, copiar, restaurar, importar, nova, situacao, migrar
    QString relatorio; // imprimir: declaracao, pendencias or codigos
    QString cnpj;      // 14 digits
    QString mes;       // AAAAMM
    bool todas = false;
    QString formato = QStringLiteral("texto");
    QString pasta;
    bool substituir = false;
    QString pdf;
    QStringList arquivos; // restaurar, importar: the files and folders to read
    QString programa; // the program folder; empty: the tool's own folder
    QString banco;    // a server database's URL; empty: the data folder's setting
    bool copiarDados = false;   // nova
    bool copiarDebitos = false; // nova; implies copiarDados
    bool manterValores = false; // nova, with copiarDebitos
    bool verificar = false;     // situacao
    QString hoje;               // situacao: DD/MM/AAAA in place of the system's date
    QString migrarPara;         // migrar: the server database the file's declarations go to
    QString migrarDe;           // migrar: the server database they come from
    bool ajuda = false;

    bool temSelecao() const { return todas || !cnpj.isEmpty() || !mes.isEmpty(); }
};

struct ResultadoChamada {
    ChamadaCli chamada;
    QString erro; // one line; the call is wrong when it is not empty

    bool ok() const { return erro.isEmpty(); }
};

// argumentos without the program's own name.
ResultadoChamada InterpretaChamada(const QStringList& argumentos);

// The usage text of a sub-command, or of the tool when comando is empty.
QString TextoAjuda(const QString& comando);
