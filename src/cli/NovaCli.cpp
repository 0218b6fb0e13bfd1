/*
 * Creates one month's declaration for a CNPJ from the options. The mes option is split into year
 * and month, the identity is checked against existing declarations, the requested copy sources are
 * looked up, and NovoMes writes the declaration. The debts carried over and those left out are
 * then listed.
 */
#include "NovaCli.h"

#include "NovoMes.h"

int CriaNovaCli(const QSqlDatabase& banco, const Mensageiro& mensagens, const ChamadaCli& chamada,
                QTextStream& saida, QTextStream& erros)
{
    DadosNova dados;
    dados.cnpj = chamada.cnpj;
    // mes is AAAAMM: for example, "202403" gives ano "2024" and mes "03".
    dados.ano = chamada.mes.left(4);
    dados.mes = chamada.mes.mid(4);
    const IdentificacaoDeclaracao id = NovaDeclaracao::MontaIdentificacao(dados);
    const QString rotulo = id.cnpj + ' ' + id.mofg;
    if (NovaDeclaracao::BuscaDeclaracao(banco, id)) {
        erros << rotulo << QStringLiteral(": a declaração já existe") << Qt::endl;
        return Saida::FalhaItem;
    }
    const QSqlRecord anterior =
        chamada.copiarDados ? NovaDeclaracao::UltimaDeclaracaoCNPJ(banco, id.cnpj) : QSqlRecord();
    const QSqlRecord origem =
        chamada.copiarDebitos ? TransporteDebitos::DeclaracaoOrigem(banco, id.cnpj, id.mofg) : QSqlRecord();
    // Each copy option needs its own source. When the source is missing, the call fails instead of
    // creating a declaration without the copied data.
    if ((chamada.copiarDados && anterior.isEmpty()) || (chamada.copiarDebitos && origem.isEmpty())) {
        erros << rotulo << QStringLiteral(": não há declaração anterior da empresa para copiar") << Qt::endl;
        return Saida::FalhaItem;
    }
    ResultadoTransporte transporte;
    QSqlError erro;
    if (!NovoMes::CriaDeclaracaoMes(banco, id, anterior, origem, chamada.manterValores, transporte, &erro)) {
        erros << rotulo << QStringLiteral(": não criada: ") << mensagens.TextoErroMotor(erro) << Qt::endl;
        return Saida::FalhaItem;
    }
    saida << rotulo << QStringLiteral(": criada") << '\n';
    for (const DebitoTransportado& d : transporte.transportados)
        saida << QStringLiteral("débito trazido: ") << TransporteDebitos::CodigoFormatado(d.coReceita) << ' '
              << d.noPA << '\n';
    for (const DebitoTransportado& d : transporte.deixados)
        saida << QStringLiteral("débito deixado de fora: ") << TransporteDebitos::DescreveDeixado(mensagens, d) << '\n';
    // Flushes so the whole listing is out before the exit code is returned.
    saida.flush();
    return Saida::Sucesso;
}
