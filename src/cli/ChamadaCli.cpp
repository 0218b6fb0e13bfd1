/*
 * Parses the words after tavo into a ChamadaCli, or into an error text. Each sub-command is a
 * Comando entry giving its allowed options and its help text. When a command takes file or folder
 * arguments, the entry also holds the phrase used in the missing-file error. InterpretaChamada
 * first moves leading common options to the end, then looks up the command and walks the remaining
 * words to fill the fields. After that, ConfereValores checks the value formats and ConfereComando
 * checks what each command requires. TextoAjuda builds the help from the same table.
 */
#include "ChamadaCli.h"

#include "EnderecoBanco.h"
#include "NovaDeclaracao.h"
#include "Validacao.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

namespace {

// A non-empty arquivos makes InterpretaChamada collect bare words as file arguments and makes
// ConfereComando require at least one of them.
struct Comando {
    QString nome;
    QSet<QString> opcoes;
    QString ajuda;
    QString arquivos{}; // what its file and folder arguments hold; empty when it takes none
};

const QList<Comando>& Comandos()
{
    // A function-local static, built once on first use; its order is the order in which TextoAjuda
    // lists the commands.
    static const QList<Comando> comandos = {
        {QStringLiteral("listar"),
         {QStringLiteral("--cnpj"), QStringLiteral("--mes")},
         QStringLiteral("uso: tavo listar [--cnpj CNPJ] [--mes AAAAMM]\n"
                        "Lista as declarações: CNPJ, mês, tipo, situação, data do evento e nome.\n")},
        {QStringLiteral("verificar"),
         {QStringLiteral("--cnpj"), QStringLiteral("--mes"), QStringLiteral("--todas"), QStringLiteral("--formato")},
         QStringLiteral("uso: tavo verificar (--cnpj CNPJ | --mes AAAAMM | --todas) [--formato texto|csv|json]\n"
                        "Verifica as pendências de cada declaração selecionada, como Verificar Pendências\n"
                        "no programa; em CSV e JSON sai uma linha por pendência.\n")},
        {QStringLiteral("gravar"),
         {QStringLiteral("--cnpj"), QStringLiteral("--mes"), QStringLiteral("--todas"), QStringLiteral("--pasta"),
          QStringLiteral("--substituir")},
         QStringLiteral("uso: tavo gravar (--cnpj CNPJ | --mes AAAAMM | --todas) [--pasta PASTA] [--substituir]\n"
                        "Verifica e grava para entrega cada declaração selecionada sem erros, como Gravar\n"
                        "Declaração Para Entrega à ORX no programa. Sem --pasta, o arquivo vai para a pasta\n"
                        "da declaração em \"Declaracoes Gravadas\", na pasta de dados.\n")},
        {QStringLiteral("imprimir"),
         {QStringLiteral("--cnpj"), QStringLiteral("--mes"), QStringLiteral("--todas"), QStringLiteral("--pdf")},
         QStringLiteral("uso: tavo imprimir declaracao|pendencias (--cnpj CNPJ | --mes AAAAMM | --todas) --pdf ARQUIVO\n"
                        "     tavo imprimir codigos --pdf ARQUIVO\n"
                        "Imprime as declarações, as pendências ou a tabela de códigos num PDF.\n")},
        {QStringLiteral("copiar"),
         {QStringLiteral("--cnpj"), QStringLiteral("--mes"), QStringLiteral("--todas"), QStringLiteral("--pasta"),
          QStringLiteral("--substituir")},
         QStringLiteral("uso: tavo copiar (--cnpj CNPJ | --mes AAAAMM | --todas) --pasta PASTA [--substituir]\n"
                        "Grava a cópia de segurança de cada declaração selecionada, como Gravar Cópia de\n"
                        "Segurança no programa, na pasta da empresa (os 8 primeiros dígitos do CNPJ)\n"
                        "dentro de PASTA.\n"
                        "Uma cópia anterior da mesma declaração só é substituída com --substituir.\n")},
        {QStringLiteral("restaurar"),
         {QStringLiteral("--substituir")},
         QStringLiteral("uso: tavo restaurar ARQUIVO|PASTA... [--substituir]\n"
                        "Restaura cada cópia de segurança; de uma PASTA, as cópias íntegras das pastas das\n"
                        "empresas (8 dígitos) dentro dela.\n"
                        "Uma declaração já existente só é substituída com --substituir.\n"
                        "Cada arquivo é restaurado por inteiro ou nada dele é gravado.\n"),
         QStringLiteral("das cópias")},
        {QStringLiteral("importar"),
         {QStringLiteral("--substituir")},
         QStringLiteral("uso: tavo importar ARQUIVO|PASTA... [--substituir]\n"
                        "Importa cada arquivo de declaração; de uma PASTA, os arquivos que a janela de\n"
                        "importação lista nela. Um arquivo com erros mostra a relação de erros da importação.\n"
                        "Uma declaração já existente só é substituída com --substituir.\n"
                        "Cada arquivo é importado por inteiro ou nada dele é gravado.\n"),
         QStringLiteral("das declarações")},
        {QStringLiteral("importar-planilha"),
         {},
         QStringLiteral("uso: tavo importar-planilha ARQUIVO.csv...\n"
                        "Importa débitos ou pagamentos com DARF de cada planilha CSV, na ordem dada.\n"
                        "Cada arquivo é importado por inteiro ou nada dele é gravado; os erros de um\n"
                        "arquivo recusado saem como linhas linha;coluna;mensagem.\n"),
         QStringLiteral("das planilhas")},
        {QStringLiteral("nova"),
         {QStringLiteral("--cnpj"), QStringLiteral("--mes"), QStringLiteral("--copiar-dados"),
          QStringLiteral("--copiar-debitos"), QStringLiteral("--manter-valores")},
         QStringLiteral("uso: tavo nova --cnpj CNPJ --mes AAAAMM [--copiar-dados] [--copiar-debitos [--manter-valores]]\n"
                        "Cria a declaração do mês. --copiar-dados copia os dados da empresa da sua última\n"
                        "declaração; --copiar-debitos (que também copia os dados) traz os débitos do mês da\n"
                        "última declaração anterior ao mês, com valores zerados ou, com --manter-valores,\n"
                        "com os mesmos valores. Lista os débitos trazidos e os deixados de fora.\n")},
        {QStringLiteral("situacao"),
         {QStringLiteral("--mes"), QStringLiteral("--verificar"), QStringLiteral("--formato"), QStringLiteral("--hoje")},
         QStringLiteral("uso: tavo situacao --mes AAAAMM [--verificar] [--formato texto|csv|json] [--hoje DD/MM/AAAA]\n"
                        "Mostra, para cada empresa, a declaração do mês, o arquivo gravado, o recibo, o\n"
                        "vencimento e o atraso com a multa estimada. --verificar conta erros e avisos;\n"
                        "--hoje faz as contas como se fosse aquele dia.\n")},
        {QStringLiteral("migrar"),
         {QStringLiteral("--para"), QStringLiteral("--de")},
         QStringLiteral("uso: tavo migrar (--para | --de) postgresql://USUÁRIO@MÁQUINA:PORTA/BANCO\n"
                        "--para copia todas as declarações e os códigos de receita do usuário do banco de\n"
                        "dados da pasta de dados para um banco vazio no servidor; --de copia as do banco no\n"
                        "servidor para o da pasta de dados, que não pode ter declarações. Tudo é copiado\n"
                        "numa só transação, ou nada. Depois, aponte a configuração Banco= para o banco usado.\n")},
    };
    return comandos;
}

// Exact, case-sensitive match by linear search; null for an unknown name.
const Comando* AchaComando(const QString& nome)
{
    for (const Comando& c : Comandos())
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// Options that take the next word as their value; every other allowed option is a flag handled by
// MarcaOpcao.
const QSet<QString> OpcoesComValor = {QStringLiteral("--cnpj"), QStringLiteral("--mes"), QStringLiteral("--formato"),
                                      QStringLiteral("--pasta"), QStringLiteral("--pdf"), QStringLiteral("--programa"),
                                      QStringLiteral("--banco"), QStringLiteral("--hoje"), QStringLiteral("--para"),
                                      QStringLiteral("--de")};
// Options every sub-command takes.
const QStringList OpcoesComuns = {QStringLiteral("--programa"), QStringLiteral("--banco")};
// The only bare words imprimir accepts, as its single report argument.
const QStringList Relatorios = {QStringLiteral("declaracao"), QStringLiteral("pendencias"), QStringLiteral("codigos")};

// Sets the flag an option without a value names.
void MarcaOpcao(ChamadaCli& c, const QString& opcao)
{
    // Only flags the command allows reach here. The final branch therefore covers --substituir,
    // the one remaining flag. --copiar-debitos also sets copiarDados, as the help for nova says.
    if (opcao == QLatin1String("--todas"))
        c.todas = true;
    else if (opcao == QLatin1String("--copiar-dados"))
        c.copiarDados = true;
    else if (opcao == QLatin1String("--copiar-debitos"))
        c.copiarDebitos = c.copiarDados = true;
    else if (opcao == QLatin1String("--manter-valores"))
        c.manterValores = true;
    else if (opcao == QLatin1String("--verificar"))
        c.verificar = true;
    else
        c.substituir = true;
}

// nova names one declaration of a month the new-declaration window offers.
QString ConfereNova(const ChamadaCli& c)
{
    // nova names exactly one declaration, so it needs both the CNPJ and the month.
    if (c.cnpj.isEmpty() || c.mes.isEmpty())
        return QStringLiteral("nova pede --cnpj CNPJ e --mes AAAAMM");
    if (!Validacao::ValidaCNPJ(c.cnpj))
        return QStringLiteral("CNPJ inválido: ") + c.cnpj;
    // The month is already AAAAMM, so "202403" splits into year "2024" and month "03". The
    // four-digit years compare as strings in the same order as numbers.
    const QString ano = c.mes.left(4);
    if (ano < NovaDeclaracao::PrimeiroAno || ano > NovaDeclaracao::UltimoAno
        || !NovaDeclaracao::CriticaPeriodo(ano, c.mes.mid(4)).isEmpty())
        return QStringLiteral("mês fora dos meses da declaração: ") + c.mes;
    // --manter-valores only changes how debits are copied, so it needs --copiar-debitos.
    if (c.manterValores && !c.copiarDebitos)
        return QStringLiteral("--manter-valores pede --copiar-debitos");
    return {};
}

ResultadoChamada Erro(const QString& texto)
{
    // An empty ChamadaCli carrying only the error text.
    return {{}, texto};
}

QString DigitosCnpj(const QString& texto)
{
    // Accepts 14 bare digits, or the masked form of two, three, three, four and two digits
    // separated by a dot, a dot, a slash and a dash. Only the shape is checked here; ValidaCNPJ is
    // called only for nova.
    static const QRegularExpression mascara(QStringLiteral("^(\\d{14}|\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2})$"));
    if (!mascara.match(texto).hasMatch())
        return {};
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

bool MesValido(const QString& texto)
{
    // AAAAMM with a month from 01 to 12: "202412" passes, while "202413" and "20241" fail.
    static const QRegularExpression forma(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    return forma.match(texto).hasMatch();
}

QString ConfereValores(ChamadaCli& c, const QString& cnpj)
{
    // isNull tells "option not given" from "given empty". --cnpj "" reaches DigitosCnpj, comes
    // back empty and is rejected.
    if (!cnpj.isNull()) {
        c.cnpj = DigitosCnpj(cnpj);
        if (c.cnpj.isEmpty())
            return QStringLiteral("CNPJ inválido: ") + cnpj;
    }
    // The same null test applies to the month: an absent --mes is fine, but an empty one fails
    // MesValido.
    if (!c.mes.isNull() && !MesValido(c.mes))
        return QStringLiteral("mês inválido: ") + c.mes + QStringLiteral(" (use AAAAMM)");
    // The format is checked for every command, not only for those that take --formato.
    if (!QStringList{QStringLiteral("texto"), QStringLiteral("csv"), QStringLiteral("json")}.contains(c.formato))
        return QStringLiteral("formato inválido: ") + c.formato + QStringLiteral(" (texto, csv ou json)");
    // --todas selects every declaration, so mixing it with a narrower selection is refused.
    if (c.todas && (!c.cnpj.isEmpty() || !c.mes.isEmpty()))
        return QStringLiteral("--todas não se combina com --cnpj ou --mes");
    // The last check is the --banco address; an empty erro means the address was accepted.
    return InterpretaEnderecoBanco(c.banco).erro;
}

QString ConfereComando(const ChamadaCli& c)
{
    // imprimir codigos returns here and needs no selection; declaracao and pendencias fall through
    // to the selection check at the end.
    if (c.comando == QLatin1String("imprimir")) {
        if (!Relatorios.contains(c.relatorio))
            return QStringLiteral("imprimir pede declaracao, pendencias ou codigos");
        if (c.pdf.isEmpty())
            return QStringLiteral("imprimir pede --pdf ARQUIVO");
        if (c.relatorio == QLatin1String("codigos"))
            return c.temSelecao() ? QStringLiteral("imprimir codigos não usa seleção") : QString();
    }
    if (c.comando == QLatin1String("nova"))
        return ConfereNova(c);
    if (c.comando == QLatin1String("situacao")) {
        if (c.mes.isEmpty())
            return QStringLiteral("situacao pede --mes AAAAMM");
        if (!c.hoje.isEmpty() && !QDate::fromString(c.hoje, QStringLiteral("dd/MM/yyyy")).isValid())
            return QStringLiteral("data inválida: ") + c.hoje + QStringLiteral(" (use DD/MM/AAAA)");
        return {};
    }
    if (c.comando == QLatin1String("migrar")) {
        // Exactly one direction must be given: neither, or both, is refused.
        if (c.migrarPara.isEmpty() == c.migrarDe.isEmpty())
            return QStringLiteral("migrar pede --para URL ou --de URL");
        // One of the two is empty, so the concatenation is just the address that was given.
        const ResultadoEndereco destino = InterpretaEnderecoBanco(c.migrarPara + c.migrarDe);
        // A well-formed address that is not on a server is refused; otherwise the parser's own
        // erro is returned, which is empty when the address is fine.
        return destino.ok() && !destino.servidor ? QStringLiteral("migrar pede o endereço de um banco no servidor")
                                                 : destino.erro;
    }
    if (c.comando == QLatin1String("copiar") && c.pasta.isEmpty())
        return QStringLiteral("copiar pede --pasta PASTA");
    // c.comando came from the table, so AchaComando cannot be null here. Commands that take files
    // need at least one file and skip the selection check.
    if (const QString& arquivos = AchaComando(c.comando)->arquivos; !arquivos.isEmpty())
        return c.arquivos.isEmpty() ? c.comando + QStringLiteral(" pede os arquivos ou pastas ") + arquivos : QString();
    // Apart from listar, the commands that reach this point work on chosen declarations and need a
    // selection.
    if (c.comando != QLatin1String("listar") && !c.temSelecao())
        return QStringLiteral("selecione as declarações com --cnpj, --mes ou --todas");
    return {};
}

} // namespace

ResultadoChamada InterpretaChamada(const QStringList& chamada)
{
    // The common options may also come before the command: "tavo --banco URL listar".
    QStringList argumentos = chamada;
    QStringList comuns;
    // Pairs of common option and value move from the front: "--banco URL listar --cnpj X" becomes
    // "listar --cnpj X --banco URL". A lone trailing "--banco" stays in front and is then reported
    // as an unknown command.
    while (argumentos.size() >= 2 && OpcoesComuns.contains(argumentos.first()))
        comuns << argumentos.takeFirst() << argumentos.takeFirst();
    argumentos << comuns;
    // If only common options were given, no command word is left.
    if (argumentos.size() == comuns.size())
        return Erro(QStringLiteral("falta o comando; use tavo --help"));
    ChamadaCli c;
    // --help before any command asks for the general help, so the command stays empty.
    if (argumentos.first() == QLatin1String("--help")) {
        c.ajuda = true;
        return {c, {}};
    }
    const Comando* comando = AchaComando(argumentos.first());
    if (!comando)
        return Erro(QStringLiteral("comando desconhecido: ") + argumentos.first());
    c.comando = comando->nome;
    QString cnpj;
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        // --help anywhere after the command ends parsing at once; the words after it are not
        // checked.
        if (a == QLatin1String("--help")) {
            c.ajuda = true;
            return {c, {}};
        }
        // A bare word is a file for commands that take files, the report name for imprimir (once
        // only), and an error for any other command.
        if (!a.startsWith(QLatin1String("--"))) {
            if (!comando->arquivos.isEmpty()) {
                c.arquivos << a;
                continue;
            }
            if (c.comando != QLatin1String("imprimir") || !c.relatorio.isEmpty())
                return Erro(QStringLiteral("argumento inesperado: ") + a);
            c.relatorio = a;
            continue;
        }
        // The common options are accepted for every command besides the command's own list.
        if (!OpcoesComuns.contains(a) && !comando->opcoes.contains(a))
            return Erro(QStringLiteral("opção desconhecida para ") + c.comando + QStringLiteral(": ") + a);
        if (!OpcoesComValor.contains(a)) {
            MarcaOpcao(c, a);
            continue;
        }
        // A valued option needs a following word, and --banco may not have an empty one. Any next
        // word is taken, so "--pasta --substituir" sets the folder to "--substituir".
        if (i + 1 >= argumentos.size() || (a == QLatin1String("--banco") && argumentos.at(i + 1).isEmpty()))
            return Erro(QStringLiteral("a opção ") + a + QStringLiteral(" pede um valor"));
        const QString& valor = argumentos.at(++i);
        if (a == QLatin1String("--cnpj"))
            cnpj = valor;
        else if (a == QLatin1String("--mes"))
            c.mes = valor;
        else if (a == QLatin1String("--formato"))
            c.formato = valor;
        else if (a == QLatin1String("--pasta"))
            c.pasta = valor;
        else if (a == QLatin1String("--pdf"))
            c.pdf = valor;
        else if (a == QLatin1String("--hoje"))
            c.hoje = valor;
        else if (a == QLatin1String("--banco"))
            c.banco = valor;
        else if (a == QLatin1String("--para") || a == QLatin1String("--de"))
            (a == QLatin1String("--para") ? c.migrarPara : c.migrarDe) = valor;
        else
            c.programa = valor;
    }
    // The raw CNPJ is kept apart so ConfereValores can turn it into digits in c.cnpj. Value
    // formats are checked before each command's requirements.
    if (QString erro = ConfereValores(c, cnpj); !erro.isEmpty())
        return Erro(erro);
    if (QString erro = ConfereComando(c); !erro.isEmpty())
        return Erro(erro);
    return {c, {}};
}

QString TextoAjuda(const QString& comando)
{
    // A known command gets its own help followed by the text on the common options and the data
    // folder.
    if (const Comando* c = AchaComando(comando))
        return c->ajuda + QStringLiteral("Opção comum: --programa PASTA (a pasta do programa; "
                                         "sem ela, a pasta onde está o tavo);\n"
                                         "--banco postgresql://USUÁRIO@MÁQUINA:PORTA/BANCO (um banco no servidor no "
                                         "lugar do da\npasta de dados; a senha vem de ~/.pgpass ou PGPASSWORD).\n"
                                         "Banco e arquivos gravados ficam na pasta de dados: a do programa, quando ela "
                                         "pode ser\ngravada e não é a de um programa instalado; senão "
                                         "~/.local/share/TAVOMensal36 (veja tavo(1)).\n");
    // An unknown or empty name gets the general usage line followed by every command name.
    QString texto = QStringLiteral("uso: tavo <comando> [opções]; tavo <comando> --help\ncomandos:");
    for (const Comando& c : Comandos())
        texto += ' ' + c.nome;
    return texto + '\n';
}
