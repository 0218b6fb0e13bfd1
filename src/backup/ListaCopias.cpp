/*
 * Lists the restorable backups: each subfolder of pasta named by 8 digits is scanned for files
 * matching the restore pattern. Every file is read through DiscoCopia, checked by LinhasConferidas
 * and identified from its DECLARACAO line with the layout of its header's version. Files that
 * cannot be read, fail the check or lack an identification are skipped without a message. The
 * result is sorted with OrdenaListaCopias by CNPJ.
 */
#include "ListaCopias.h"

#include "LeituraCopia.h"
#include "NomesCopia.h"

#include <QDir>
#include <algorithm>

QVector<LinhaListaCopia> ListaCopias(DiscoCopia& disco, const Copia::Esquema& esquema, const QString& pasta)
{
    QVector<LinhaListaCopia> r;
    const QDir base(pasta);
    for (const QString& empresa : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!Copia::NomePastaEmpresa(empresa))
            continue;
        const QString pastaEmpresa = base.filePath(empresa) + '/';
        for (const QString& nome : disco.arquivos(pastaEmpresa, Copia::PadraoRestauracao)) {
            int erro = 0;
            const auto bytes = disco.le(pastaEmpresa + nome, erro);
            if (!bytes)
                continue;
            const QVector<QByteArray> linhas = Copia::LinhasConferidas(*bytes);
            // Needs the header, the DECLARACAO line and the trailer. The data lines are not
            // decoded here, so a listed file can still be refused when restored.
            if (linhas.size() < 3)
                continue;
            const QString versao = Copia::VersaoDoCabecalho(linhas.first());
            // The first table of the version's layout is the one whose columns describe the
            // DECLARACAO line.
            const auto id = Copia::IdentificacaoDaLinha(linhas[1], Copia::EsquemaDaVersao(esquema, versao).first());
            if (!id)
                continue;
            r.append({id->cnpj, id->mofg, id->nome, id->situacao, id->evento, id->retificadora,
                      pastaEmpresa + nome, versao});
        }
    }
    OrdenaListaCopias(r, OrdemListaCopias::PorCNPJ);
    return r;
}

void OrdenaListaCopias(QVector<LinhaListaCopia>& linhas, OrdemListaCopias ordem)
{
    // A stable sort keeps the previous order among equal keys. "AAAAMM" months compare correctly
    // as text, so > puts the latest first, and false < true puts originals before rectifying ones.
    std::stable_sort(linhas.begin(), linhas.end(), [ordem](const LinhaListaCopia& a, const LinhaListaCopia& b) {
        const QString& chaveA = ordem == OrdemListaCopias::PorCNPJ ? a.cnpj : a.nome;
        const QString& chaveB = ordem == OrdemListaCopias::PorCNPJ ? b.cnpj : b.nome;
        if (chaveA != chaveB)
            return chaveA < chaveB;
        if (a.mofg != b.mofg)
            return a.mofg > b.mofg;
        return a.retificadora < b.retificadora;
    });
}
