/*
 * LerHeader reads the first record and rejects it outright when its length does not fit its
 * version or it is not the file's first line. Otherwise Critica_Header checks each fixed position
 * against its rule and writes one TAV error row per failing field. Only a header that passes every
 * check while ImportacaoOk is still set shows its identification, which MontaIdentificacao builds
 * and the observer receives. Critica_Header uses 1-based positions through its campo helper, while
 * MostraDadosHeader uses 0-based mid offsets for the same fields.
 */
#include "LerHeader.h"

#include "ErrosImportacao.h"
#include "Formatacao.h"
#include "Mensagens.h"
#include "RetornaDados.h"
#include "Validacao.h"

namespace {

using Validacao::TipoConteudo;

bool Digitos(const QString& campo)
{
    return TipoConteudo(campo) == 1;
}

bool AnoAceito(const QString& ano)
{
    // Accepts 2014 to 2023 inclusive: "2013" and "2024" fail, and so does any text that is not
    // digits.
    return Digitos(ano) && ano.toInt() >= 2014 && ano.toInt() <= 2023;
}

bool DataAceita(const QString& data)
{
    // The year sits at offset 4 of the eight characters, so the date is DDMMAAAA: "15032020" gives
    // 2020.
    return Validacao::ValidaData(data) && AnoAceito(data.mid(4, 4));
}

} // namespace

bool Critica_Header(Importacao& imp, const QString& h)
{
    bool ok = true;
    // Most failures use 900020, and a few fields pass their own code; each call writes a row under
    // the current sequence number and clears ok.
    const auto erro = [&](int campo, const char* codigo = "900020") {
        GravaErroImportacao(imp, imp.estado.NumeroSequencia, QStringLiteral("TAV"), QString::number(campo),
                            QLatin1String(codigo));
        ok = false;
    };
    // Positions are 1-based as in the layout: campo(22, 14) is h.mid(21, 14).
    const auto campo = [&](int inicio, int tamanho) { return h.mid(inicio - 1, tamanho); };

    if (campo(1, 5) != QLatin1String("TAVOM"))
        erro(1);
    if (campo(6, 3) != QLatin1String("   "))
        erro(2);
    if (campo(9, 4) != QLatin1String("    "))
        erro(3);
    const QString ano = campo(13, 4);
    // The year field reports at most one error, with a code for non-digits, before 2014 or after
    // 2023.
    if (!Digitos(ano))
        erro(4);
    else if (ano.toInt() < 2014)
        erro(4, "900016");
    else if (ano.toInt() > 2023)
        erro(4, "900110");
    if (!Digitos(campo(17, 4)) || campo(17, 4) != QLatin1String("1930"))
        erro(5);
    if (campo(21, 1) != QLatin1String("0") && campo(21, 1) != QLatin1String("1"))
        erro(6);
    if (!Digitos(campo(22, 14)) || !Validacao::ValidaCNPJ(campo(22, 14)))
        erro(7);
    if (!Digitos(campo(36, 1)))
        erro(8);
    if (!Digitos(campo(37, 3)) || !QStringLiteral("310 320 330 340 350 360").split(' ').contains(campo(37, 3)))
        erro(9);
    const QString nome = campo(40, 60).trimmed();
    if (nome.size() < 3 || Digitos(nome))
        erro(10);
    if (!Validacao::ExisteUF(imp.banco, campo(100, 2).toUpper()))
        erro(11);
    if (!Digitos(campo(102, 10)))
        erro(12);
    if (!Digitos(campo(112, 1)))
        erro(13);
    const QString situacao = campo(113, 2);
    const bool situacaoValida = Digitos(situacao) && situacao.toInt() <= 6;
    if (!situacaoValida)
        erro(14);
    const QString mes = campo(115, 6);
    // The month's year is compared with field 4 only while every earlier check passed, so a bad
    // year field is not reported twice.
    if (!AnoAceito(mes.left(4)) || (ok && mes.left(4) != ano))
        erro(15);
    if (!Digitos(mes.mid(4, 2)) || mes.mid(4, 2).toInt() < 1 || mes.mid(4, 2).toInt() > 12)
        erro(16);
    if (!Digitos(campo(121, 11)))
        erro(17);
    const QString primeira = campo(132, 8);
    const QString segunda = campo(140, 8);
    const bool primeiraOk = DataAceita(primeira);
    const bool segundaOk = DataAceita(segunda);
    if (!primeiraOk)
        erro(18);
    if (!segundaOk)
        erro(19);
    // MMDD as a number: the second date may not come before the first.
    if (primeiraOk && segundaOk
        && (segunda.mid(2, 2) + segunda.left(2)).toInt() < (primeira.mid(2, 2) + primeira.left(2)).toInt())
        erro(18, "900120");
    const QString evento = campo(148, 8);
    // Situation 00 needs the all-zero event and any other situation a real date. A non-zero
    // situation's event is also validated as DD/MM/AAAA, which can add a second row for field 20.
    const bool semEvento = evento == QLatin1String("00000000");
    if (situacao == QLatin1String("00") && !semEvento)
        erro(20, "900150");
    else if (situacao != QLatin1String("00") && semEvento)
        erro(20, "900130");
    if (situacaoValida && situacao != QLatin1String("00")
        && !Validacao::ValidaData(Formatacao::AplicaMascara(evento, QStringLiteral("@@/@@/@@@@"))))
        erro(20);
    if (!Digitos(campo(156, 1)))
        erro(21);
    // Any failing field therefore stops reading right after the header.
    imp.estado.ContinuaLeitura = ok;
    return ok;
}

IdentificacaoImportada MontaIdentificacao(const QSqlDatabase& banco, const QString& cnpj, const QString& mes,
                                          const QString& tipo, const QString& situacao, const QString& evento)
{
    IdentificacaoImportada d;
    d.cnpj = Formatacao::AplicaMascara(cnpj, QStringLiteral("@@.@@@.@@@/@@@@-@@"));
    d.mes = Validacao::TipoConteudo(mes) == 1 ? Formatacao::MesAnoPorExtenso(banco, mes, true) : mes;
    // Any value other than "0" or "1" leaves the label empty.
    d.tipo = tipo == QLatin1String("1") ? QStringLiteral("Retificadora")
        : tipo == QLatin1String("0")    ? QStringLiteral("Original")
                                        : QString();
    // toInt drops the leading zero before the lookup, so "03" is looked up as "3"; text that is
    // not a number becomes "0".
    d.situacao = RetornaSituacao(banco, QString::number(situacao.toInt()), 1);
    if (evento != QLatin1String("00000000"))
        d.dataEvento = Formatacao::AplicaMascara(evento, QStringLiteral("@@/@@/@@@@"));
    return d;
}

void MostraDadosHeader(Importacao& imp)
{
    const QString& h = imp.estado.RegistroHeader;
    // 0-based offsets of fields 22, 115, 21, 113 and 148, the positions Critica_Header reads as
    // 1-based.
    IdentificacaoImportada d =
        MontaIdentificacao(imp.banco, h.mid(21, 14), h.mid(114, 6), h.mid(20, 1), h.mid(112, 2), h.mid(147, 8));
    d.nomeEmpresarial = h.mid(39, 60).trimmed();
    imp.observador.identificacao(d);
}

void LerHeader(Importacao& imp)
{
    EstadoImportacao& e = imp.estado;
    // Taken before Obtem_Tipo and leLinha move the read position, to tell whether this header is
    // the file's first line.
    const bool primeiraLinha = e.PosicaoLeitura == 0;
    imp.arquivo.Obtem_Tipo(e);
    const QString h = imp.arquivo.leLinha(e);
    e.NumeroSequencia = 1;
    e.RegistroHeader = h;
    const QString versao = h.mid(36, 3);
    e.Versao = versao.toInt();
    const int tamanho = int(h.size()) - 3;
    // Three characters are discounted before comparing: a version 150 line must read 374
    // characters, version 130 must read 248, and versions matching none of these cases are not
    // length-checked.
    const bool tamanhoErrado = (e.Versao >= 180 && tamanho != 371) || (versao == QLatin1String("130") && tamanho != 245)
        || (QStringLiteral("140 150 160 170").split(' ').contains(versao) && tamanho != 371);
    // Either failure sets ErroGrave, which Despacha turns into a stop; no field checks or
    // identification follow.
    if (tamanhoErrado || !primeiraLinha) {
        e.ErroGrave = true;
        imp.mensagens.Mensagem(tamanhoErrado ? QStringLiteral("900003") : QStringLiteral("900005"), Estilo::Critico);
        return;
    }
    // R01 not read yet: its identification cannot match any record.
    e.RegistroR01 = QStringLiteral("R01") + QString(20, ' ') + QStringLiteral("9");
    // Otherwise ImportacaoOk is forced false, and the labels keep whatever they showed before.
    if (!Critica_Header(imp, h) || !e.ImportacaoOk)
        e.ImportacaoOk = false;
    else
        MostraDadosHeader(imp);
}
