/*
 * LerR01 reads the R01 record, converts older layouts with ConverteR01 and inserts a temporary
 * DECLARACAO row (In_Operacao 3) holding only the identification, which it loads as the current
 * declaration. Once the length, characters, sequence position and R01_Critica_DadosIniciais pass,
 * the temporary row is deleted and a declaration with the same identification is looked up. With
 * the user's consent and its lock obtained, that declaration is marked for replacement. The new
 * row is then inserted from ColunasR01 with In_Operacao 1 and In_Decla_Excluida pointing at the
 * replaced one, followed by its representative row.
 */
#include "LerR01.h"

#include "CaracterValido.h"
#include "CriticaR01.h"
#include "Formatacao.h"
#include "GravaLinha.h"
#include "LerHeader.h"
#include "ListaDeclaracoes.h"
#include "MarcaDeclaracaoExistente.h"
#include "Mensagens.h"
#include "NovaDeclaracao.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString Coluna(const char* nome)
{
    return QLatin1String(nome);
}

bool CarregaDeclaracaoImportada(Importacao& imp, qint64 id)
{
    QSqlQuery q(imp.banco);
    q.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(id);
    // DeclaracaoAtual is left unchanged when the row is missing or the query fails; the callers
    // ignore the result.
    if (!q.exec() || !q.next())
        return false;
    CarregaDeclaracao(imp.estado.DeclaracaoAtual, q.record());
    return true;
}

// The identification columns, from R01.
QVariantMap Identificacao(const QString& r01)
{
    // 0-based offsets in the converted R01: 14 CNPJ characters, six for In_mofg, one for the
    // situation and eight for the event date.
    return {{Coluna("Nu_CNPJ"), r01.mid(3, 14)},
            {Coluna("In_mofg"), r01.mid(17, 6)},
            {Coluna("In_Situacao_Especial"), r01.mid(23, 1)},
            {Coluna("Da_Evento"), r01.mid(24, 8)}};
}

QVariantMap ColunasR01(const QString& r01)
{
    const auto campo = [&](int inicio, int tamanho) { return r01.mid(inicio - 1, tamanho); };
    // Only the character "1" stores 1; anything else, blanks included, stores 0.
    const auto booleano = [&](int posicao) { return campo(posicao, 1) == QLatin1String("1") ? 1 : 0; };
    QVariantMap v = Identificacao(r01);
    v.insert(Coluna("Da_Periodo_Inicial"), campo(33, 2));
    v.insert(Coluna("Da_Periodo_Final"), campo(37, 4));
    v.insert(Coluna("In_Retificadora"), booleano(41));
    // An original's twelve zeros are kept empty, as the initial-data sheet keeps them.
    const QString retificada = campo(42, 12).trimmed();
    v.insert(Coluna("Nu_Retificada"), retificada == QString(12, '0') ? QString() : retificada);
    v.insert(Coluna("In_Forma_Tributacao"), campo(54, 1));
    // Re-padded to two digits: "05" stays "05", and text that is not a number becomes "00".
    v.insert(Coluna("In_Qualificacao"), QStringLiteral("%1").arg(campo(55, 2).toInt(), 2, 10, QLatin1Char('0')));
    v.insert(Coluna("In_Balanco_Suspensao"), booleano(57));
    v.insert(Coluna("In_PJ_SCP"), booleano(58));
    v.insert(Coluna("In_Optante_SN"), booleano(59));
    v.insert(Coluna("In_PJ_Optante_CPRB"), booleano(60));
    v.insert(Coluna("In_PJ_Inativa"), booleano(61));
    v.insert(Coluna("In_Variacoes_Monetarias"), campo(62, 1));
    // Months 1 to 11 come from positions 63 to 73; month 12 and the two flags below are stored as
    // 0 whatever R01 holds.
    for (int mes = 1; mes <= 11; ++mes)
        v.insert(QStringLiteral("In_AD_Mes%1").arg(mes), booleano(62 + mes));
    v.insert(Coluna("In_AD_Mes12"), 0);
    v.insert(Coluna("In_Regime_Apuracao_PisPasep_Cofins"), campo(74, 1));
    v.insert(Coluna("In_Situacao_PJ_Mes_Decla"), campo(75, 1));
    v.insert(Coluna("In_Opcao_MP"), campo(76, 1));
    v.insert(Coluna("In_Inativa_Inicio_Ano"), 0);
    v.insert(Coluna("In_PJ_Obrigada_Ano_Anterior"), 0);
    v.insert(Coluna("In_Importacao"), QStringLiteral("1"));
    return v;
}

// Stops the run with a box; the dispatch shows 990045.
void Recusa(Importacao& imp, const char* codigo, const QStringList& argumentos = {})
{
    imp.estado.ErroGrave = true;
    imp.estado.ImportacaoOk = false;
    imp.mensagens.Mensagem(QLatin1String(codigo), Estilo::Critico, argumentos);
}

// The existing declaration of R01's identification, when the user agrees to
// replace it and no one else holds it; false otherwise.
bool ConfirmaSubstituicao(Importacao& imp, const QString& r01)
{
    EstadoImportacao& e = imp.estado;
    IdentificacaoDeclaracao id;
    id.cnpj = r01.mid(3, 14);
    id.mofg = r01.mid(17, 6);
    id.situacao = r01.mid(23, 1);
    id.dataEvento = r01.mid(24, 8);
    const std::optional<qint64> existente = NovaDeclaracao::BuscaDeclaracao(imp.banco, id);
    if (!existente)
        return true;
    // The lock lives in EstadoImportacao, so it stays held after this function returns, for as
    // long as the state holds it.
    e.TravaExistente.emplace(imp.banco, *existente);
    // A declaration held elsewhere shows 990601 with its holder, and the question is never asked.
    if (!e.TravaExistente->obtida()) {
        imp.mensagens.Mensagem(QStringLiteral("990601"), Estilo::Critico, {e.TravaExistente->detentor()});
        return false;
    }
    QSqlQuery q(imp.banco);
    q.prepare(QStringLiteral("SELECT Nu_CNPJ, No_Nome_Empresarial, In_mofg, In_Situacao_Especial, Da_Evento, "
                             "In_Retificadora FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(*existente);
    QString descricao;
    // If this query fails, the question is still asked with an empty description.
    if (q.exec() && q.next())
        descricao = ListaDeclaracoes::DescreveDeclaracao(imp.banco, q.value(0).toString(), q.value(1).toString(),
                                                         q.value(2).toString(), q.value(3).toString(),
                                                         q.value(4).toString(), q.value(5).toInt() != 0);
    // Any answer other than Sim counts as declining.
    if (imp.mensagens.Mensagem(QStringLiteral("900010"), Estilo::SimNao | Estilo::Pergunta, {descricao}).resposta
        != Resposta::Sim)
        return false;
    e.IdDeclaracaoExistente = *existente;
    return true;
}

} // namespace

QString ConverteR01(const QString& linha, int versao)
{
    // Short lines are padded, so the first 58 positions are always present.
    const QString comum = linha.left(58).leftJustified(58, ' ');
    const QString final_ = linha.mid(73, 3);
    // For 310 and 320, positions 58, 59 and 72 are dropped and "000" is inserted; for 330,
    // position 61 is dropped and "0" is inserted. Either way the result is 76 characters, and
    // other versions pass unchanged.
    if (versao == 310 || versao == 320)
        return comum + QStringLiteral("000") + linha.mid(60, 1) + linha.mid(61, 11) + final_;
    if (versao == 330)
        return comum + linha.mid(58, 2) + QStringLiteral("0") + linha.mid(60, 1) + linha.mid(62, 11) + final_;
    return linha;
}

void LerR01(Importacao& imp)
{
    EstadoImportacao& e = imp.estado;
    e.IdDeclaracaoExistente = 0;
    imp.arquivo.Obtem_Tipo(e);
    // The raw line goes to the length and character checks and to R01_Critica_DadosIniciais; the
    // converted text feeds the stored columns.
    const QString linha = imp.arquivo.leLinha(e);
    const QString r01 = ConverteR01(linha, e.Versao);
    e.RegistroR01 = r01;
    e.FichaAtual = QStringLiteral("01");

    QVariantMap temporaria = Identificacao(r01);
    // The later delete matches both the id and this mark.
    temporaria.insert(Coluna("In_Operacao"), 3);
    QVariant id;
    if (!ExecutaPasso(imp, [&] { return InsereLinha(imp.banco, QStringLiteral("DECLARACAO"), temporaria, &id); }))
        return;
    e.IdDeclaracaoTemporaria = id.toLongLong();
    if (!ExecutaPasso(imp, [&] {
            return AlteraLinha(imp.banco, QStringLiteral("DECLARACAO"), {{Coluna("In_Decla_Excluida"), id}},
                               {{Coluna("Id_Declaracao"), id}});
        }))
        return;
    CarregaDeclaracaoImportada(imp, e.IdDeclaracaoTemporaria);
    // The header set NumeroSequencia to 1, so a correctly placed R01 reaches 2 here; any other
    // value is refused below.
    ++e.NumeroSequencia;

    const FichaLayout* layout = e.layoutAtual();
    // From version 310 on, the raw length minus three must equal Nu_Tamanho_Registro minus 5; a
    // missing layout is refused with the same 900002.
    if (e.Versao >= 310 && (!layout || int(linha.size()) - 3 != layout->Nu_Tamanho_Registro - 5))
        return Recusa(imp, "900002");
    QString copia = linha;
    // The check is given a copy, so the raw line used below stays as read.
    if (!TestaCaracterValido(copia, 2))
        return Recusa(imp, "990376");
    if (e.NumeroSequencia != 2)
        return e.NumeroSequencia == 1 ? Recusa(imp, "900040") : Recusa(imp, "900050", {QStringLiteral("R01")});
    // This path does not set ErroGrave itself; the run fails through ImportacaoOk.
    if (!R01_Critica_DadosIniciais(imp, r01, linha)) {
        e.ImportacaoOk = false;
        return;
    }
    if (!ExecutaPasso(imp, [&] {
            return ExcluiLinha(imp.banco, QStringLiteral("DECLARACAO"),
                               {{Coluna("Id_Declaracao"), e.IdDeclaracaoTemporaria}, {Coluna("In_Operacao"), 3}});
        }))
        return;

    if (!ConfirmaSubstituicao(imp, r01)) {
        // Declining (or a declaration held elsewhere) ends the run at once,
        // with nothing stored and no further box.
        e.Abortada = true;
        e.ContinuaLeitura = false;
        return;
    }

    QVariantMap nova = ColunasR01(r01);
    nova.insert(Coluna("In_Operacao"), 1);
    // Names the replaced declaration, or 0 when there is none; ConfirmaImportacao later sets it to
    // 0.
    nova.insert(Coluna("In_Decla_Excluida"), e.IdDeclaracaoExistente);
    QVariant idNova;
    if (!ExecutaPasso(imp, [&] { return InsereLinha(imp.banco, QStringLiteral("DECLARACAO"), nova, &idNova); }))
        return;
    e.IdDeclaracaoNova = idNova.toLongLong();
    // The outcome of MarcaDeclaracaoExistente is not checked here.
    if (e.IdDeclaracaoExistente != 0)
        MarcaDeclaracaoExistente(imp.banco, imp.mensagens.tela(), e.IdDeclaracaoExistente, e.IdDeclaracaoNova);
    if (!ExecutaPasso(imp, [&] {
            return InsereLinha(imp.banco, QStringLiteral("REPRESENTANTE_RESPONSAVEL"),
                               {{Coluna("Id_Declaracao"), e.IdDeclaracaoNova}});
        }))
        return;
    CarregaDeclaracaoImportada(imp, e.IdDeclaracaoNova);
    // The labels are rebuilt from the stored header record, not from R01.
    MostraDadosHeader(imp);
}

IdentificacaoImportada IdentificacaoListaErros(Importacao& imp)
{
    const EstadoImportacao& e = imp.estado;
    // Until R01 is accepted, the list gets an empty identification.
    if (!e.R01Lido)
        return {};
    const QString& r01 = e.RegistroR01;
    // r01.mid(40, 1) is the character ColunasR01 stores as In_Retificadora; the event date goes
    // through InverteData before MontaIdentificacao masks it.
    IdentificacaoImportada d = MontaIdentificacao(imp.banco, r01.mid(3, 14), r01.mid(17, 6), r01.mid(40, 1),
                                                  r01.mid(23, 1), Formatacao::InverteData(r01.mid(24, 8), 1));
    // The name comes from the loaded declaration rather than from the record.
    d.nomeEmpresarial = e.DeclaracaoAtual.NomeEmpresarial.trimmed();
    return d;
}
