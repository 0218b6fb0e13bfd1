#pragma once
// A user's database older than the seed installed with the program is
// rebuilt from that seed: the new file starts as a copy of the seed and
// takes, in one transaction, every row of the tables the seed delivers
// empty (the declarations and everything that hangs from them) and the
// revenue codes users added. It replaces the database only once complete
// and sound, so a failure leaves the user's file as it was.
#include <QString>

enum class AtualizacaoBanco {
    Desnecessaria, // same version, or nothing the seed can help with
    Feita,
    Falhou,
};

// versaoEsperada: the HEADER version this program expects; the seed must
// hold it and the database an older one of the same form.
AtualizacaoBanco AtualizaPelaSemente(const QString& caminhoBanco, const QString& caminhoSemente,
                                     const QString& versaoEsperada);
