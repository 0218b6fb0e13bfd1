#include "RelacoesServidor.h"

namespace {

// The rows a statement added must each name an existing parent (or none),
// and the parents named are locked as a foreign key locks them: a
// concurrent deletion waits for this transaction, and one already done
// leaves the parent out of the count. Arguments: the parents' table, their
// key, this table's column.
const QString ConfereNovas = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION tavo_relacao_confere() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  faltam bigint;
BEGIN
  EXECUTE format('SELECT (SELECT count(DISTINCT %3$I) FROM novas) - (SELECT count(*) FROM (SELECT 1 FROM %1$I.%2$I p '
                 'WHERE p.%4$I IN (SELECT %3$I FROM novas) FOR KEY SHARE OF p) s)', TG_TABLE_SCHEMA, TG_ARGV[0],
                 TG_ARGV[2], TG_ARGV[1]) INTO faltam;
  IF faltam > 0 THEN
    RAISE EXCEPTION 'insert or update on table "%" names a row missing from "%"', TG_TABLE_NAME, TG_ARGV[0]
      USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN NULL;
END
$f$)");

// A row whose column now names another parent: the same check for it alone.
const QString ConfereAlterada = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION tavo_relacao_confere_linha() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  achada boolean;
BEGIN
  EXECUTE format('SELECT ($1).%I IS NULL OR EXISTS (SELECT 1 FROM %I.%I p WHERE p.%I = ($1).%I FOR KEY SHARE OF p)',
                 TG_ARGV[2], TG_TABLE_SCHEMA, TG_ARGV[0], TG_ARGV[1], TG_ARGV[2]) INTO achada USING NEW;
  IF NOT achada THEN
    RAISE EXCEPTION 'update on table "%" names a row missing from "%"', TG_TABLE_NAME, TG_ARGV[0]
      USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN NULL;
END
$f$)");

// Parents deleted by a statement take their rows with them. Arguments: the
// rows' table, their column, this table's key.
const QString ApagaFilhas = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION tavo_relacao_apaga() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  EXECUTE format('DELETE FROM %I.%I WHERE %I IN (SELECT %I FROM velhas)', TG_TABLE_SCHEMA, TG_ARGV[0], TG_ARGV[1],
                 TG_ARGV[2]);
  RETURN NULL;
END
$f$)");

// A key that rows name, changed, would leave them without a parent.
const QString ChaveFixa = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION tavo_relacao_chave() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  RAISE EXCEPTION 'the key of table "%" is named by other tables and does not change', TG_TABLE_NAME
    USING ERRCODE = 'foreign_key_violation';
END
$f$)");

// A name of the schema as a trigger's argument and as an identifier; the
// schema's names hold no quotes.
QString literal(const QString& nome)
{
    return u'\'' + nome + u'\'';
}

QString identificador(const QString& nome)
{
    return u'"' + nome + u'"';
}

} // namespace

QStringList ComandosRelacoes(const QVector<RelacaoServidor>& relacoes)
{
    QStringList comandos{ConfereNovas, ConfereAlterada, ApagaFilhas, ChaveFixa};
    QStringList chavesFixas;
    for (int i = 0; i < relacoes.size(); ++i) {
        const RelacaoServidor& r = relacoes.at(i);
        const QString nome = QStringLiteral("relacao_%1").arg(i + 1);
        const QString filha = identificador(r.filha), mae = identificador(r.mae);
        const QString colunaFilha = identificador(r.colunaFilha), colunaMae = identificador(r.colunaMae);
        const QString argumentos = QStringList{literal(r.mae), literal(r.colunaMae), literal(r.colunaFilha)}.join(',');
        comandos << QStringLiteral("CREATE TRIGGER %1_insere AFTER INSERT ON %2 REFERENCING NEW TABLE AS novas "
                                   "FOR EACH STATEMENT EXECUTE FUNCTION tavo_relacao_confere(%3)")
                        .arg(nome, filha, argumentos);
        comandos << QStringLiteral("CREATE TRIGGER %1_altera AFTER UPDATE OF %2 ON %3 FOR EACH ROW "
                                   "WHEN (OLD.%2 IS DISTINCT FROM NEW.%2) "
                                   "EXECUTE FUNCTION tavo_relacao_confere_linha(%4)")
                        .arg(nome, colunaFilha, filha, argumentos);
        comandos << QStringLiteral("CREATE TRIGGER %1_apaga AFTER DELETE ON %2 REFERENCING OLD TABLE AS velhas "
                                   "FOR EACH STATEMENT EXECUTE FUNCTION tavo_relacao_apaga(%3, %4, %5)")
                        .arg(nome, mae, literal(r.filha), literal(r.colunaFilha), literal(r.colunaMae));
        const QString chave = r.mae + u'.' + r.colunaMae;
        if (chavesFixas.contains(chave))
            continue;
        chavesFixas << chave;
        comandos << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 FOR EACH ROW "
                                   "WHEN (OLD.%2 IS DISTINCT FROM NEW.%2) EXECUTE FUNCTION tavo_relacao_chave()")
                        .arg(identificador(QStringLiteral("relacao_chave_") + r.colunaMae), colunaMae, mae);
    }
    return comandos;
}
