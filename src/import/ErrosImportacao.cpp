/*
 * Builds ERRO rows in memory and writes them out later. GravaErroImportacao fills one
 * ErroImportacao from its arguments, the run's dictionary hashes and two single-value database
 * look-ups, then appends it to imp.estado.Erros. EscreveErrosImportacao inserts such a list into
 * ERRO inside one Transacao. The helpers turn a record type such as "R10" into the sheet name
 * shown in the row.
 */
#include "ErrosImportacao.h"

#include "GravaLinha.h"
#include "Mensagens.h"
#include "RetornaDados.h"
#include "Transacao.h"

namespace {

// Only these record codes take their sheet name from NomesFichas; any other code gets "Não se
// aplica".
const QStringList CodigosComFicha = QStringLiteral("01 02 03 10 11 12 14 15 16 20 21 22 24 25 30 31 32").split(' ');

// "R10" gives "10"; anything that is not exactly three characters starting with 'R' gives an empty
// code, so "TAVOM" gives "".
QString CodigoRegistro(const QString& tipoRegistro)
{
    return tipoRegistro.size() == 3 && tipoRegistro.startsWith('R') ? tipoRegistro.mid(1) : QString();
}

// Header ("TAV…") and trailer ("T9…") types are named before the code is tested. A listed code
// with no NomesFichas entry yields an empty name.
QString NomeFicha(const EstadoImportacao& e, const QString& tipoRegistro)
{
    if (tipoRegistro.startsWith(QLatin1String("TAV")))
        return QStringLiteral("Header da Declaração");
    if (tipoRegistro.startsWith(QLatin1String("T9")))
        return QStringLiteral("Trailler da Declaração");
    const QString codigo = CodigoRegistro(tipoRegistro);
    if (CodigosComFicha.contains(codigo))
        return e.NomesFichas.value(codigo);
    return QStringLiteral("Não se aplica");
}

} // namespace

void GravaErroImportacao(Importacao& imp, int sequencia, const QString& tipoRegistro, const QString& campo,
                         const QString& codigo, const QString& grupo, const QString& receita,
                         const QString& periodo, const QString& cnpjEstabelecimento, const QString& formato,
                         const QString& argumento1, const QString& argumento2, const QString& quota)
{
    const EstadoImportacao& e = imp.estado;
    ErroImportacao r;
    // Padded to six digits, so 42 becomes "000042".
    r.Co_Sequencia = QStringLiteral("%1").arg(sequencia, 6, 10, QLatin1Char('0'));
    // Every header type is filed under the one folder name "TAVOM"; other types keep their own
    // text.
    r.No_Pasta = tipoRegistro.startsWith(QLatin1String("TAV")) ? QStringLiteral("TAVOM") : tipoRegistro;
    r.NO_FICHA = NomeFicha(e, tipoRegistro);
    r.Nu_Ficha = campo;
    // A campo that is not a number converts to 0, and then NO_CREDITO stays empty.
    const int numeroCampo = campo.toInt();
    if (numeroCampo != 0) {
        // Campo "7" gives "Campo 07". The description after it is looked up with the unpadded
        // number, as "10/7" for R10.
        r.NO_CREDITO = QStringLiteral("Campo %1").arg(numeroCampo, 2, 10, QLatin1Char('0'));
        // Header and trailer rows also carry a sheet name, but their code part is empty, so the
        // looked-up description is for "/7".
        if (!r.NO_FICHA.isEmpty())
            r.NO_CREDITO += QStringLiteral(" \r\n")
                + e.NomesCampos.value(CodigoRegistro(tipoRegistro) + '/' + QString::number(numeroCampo));
    }
    r.Nu_Mensagem = codigo;
    r.In_Mensagem = RetornaCampo(imp.banco, QStringLiteral("CB_MENSAGENS"), QStringLiteral("Co_Mensagem = ?"),
                                 {codigo}, QStringLiteral("In_Mensagem"));
    // A message code with no In_Mensagem in CB_MENSAGENS is treated as "1".
    if (r.In_Mensagem.isEmpty())
        r.In_Mensagem = QStringLiteral("1");
    r.No_Mensagem = imp.mensagens.Mensagem(codigo, Estilo::Ok, {argumento1, argumento2}, QStringLiteral("VP")).texto;
    r.No_Pa = periodo;
    // Group "999" takes the group of the trimmed receita from TRIBUTO; a receita missing there
    // gives an empty group.
    r.In_Grupo_Tributo = grupo == QLatin1String("999") ? e.Tributos.value(receita.trimmed()).In_Grupo_Tributo : grupo;
    r.Co_Grupo_Tributo = RetornaCampo(imp.banco, QStringLiteral("TRIBUTO_GRUPO"),
                                      QStringLiteral("In_Grupo_Tributo = ?"), {r.In_Grupo_Tributo},
                                      QStringLiteral("Co_Grupo_Tributo"));
    r.Co_Receita = receita;
    r.Nu_CNPJ_Estabelecimento = cnpjEstabelecimento;
    r.Nu_Quota = quota;
    // Groups 03 and 09 override the caller's formato with "09".
    r.In_Tipo_Formato_Mensagem = r.In_Grupo_Tributo == QLatin1String("03") || r.In_Grupo_Tributo == QLatin1String("09")
        ? QStringLiteral("09")
        : formato;
    imp.estado.Erros.append(r);
}

// Stops at the first failed insert and returns that error without confirming. After every insert
// succeeds, it reports the database's last error only if confirming the transaction fails.
QSqlError EscreveErrosImportacao(const QSqlDatabase& banco, const QVector<ErroImportacao>& erros)
{
    Transacao t(banco);
    for (const ErroImportacao& r : erros) {
        const QSqlError erro = InsereLinha(banco, QStringLiteral("ERRO"),
                                           {{QStringLiteral("Co_Sequencia"), r.Co_Sequencia},
                                            {QStringLiteral("No_Pasta"), r.No_Pasta},
                                            {QStringLiteral("NO_FICHA"), r.NO_FICHA},
                                            {QStringLiteral("Nu_Ficha"), r.Nu_Ficha},
                                            {QStringLiteral("NO_CREDITO"), r.NO_CREDITO},
                                            {QStringLiteral("Nu_Mensagem"), r.Nu_Mensagem},
                                            {QStringLiteral("In_Mensagem"), r.In_Mensagem},
                                            {QStringLiteral("No_Mensagem"), r.No_Mensagem},
                                            {QStringLiteral("No_Pa"), r.No_Pa},
                                            {QStringLiteral("In_Grupo_Tributo"), r.In_Grupo_Tributo},
                                            {QStringLiteral("Co_Grupo_Tributo"), r.Co_Grupo_Tributo},
                                            {QStringLiteral("Co_Receita"), r.Co_Receita},
                                            {QStringLiteral("Nu_CNPJ_Estabelecimento"), r.Nu_CNPJ_Estabelecimento},
                                            {QStringLiteral("In_Tipo_Formato_Mensagem"), r.In_Tipo_Formato_Mensagem},
                                            {QStringLiteral("Nu_Quota"), r.Nu_Quota}});
        if (erro.isValid())
            return erro;
    }
    return t.confirma() ? QSqlError() : banco.lastError();
}
