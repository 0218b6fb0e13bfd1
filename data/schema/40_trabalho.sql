-- Work tables: filled and emptied by the program as it runs.

-- Revenue codes offered by a debt sheet; the sheet drops and rebuilds it
-- from TRIBUTO each time it opens.
CREATE TABLE WTRIB (
  In_Grupo_Tributo VARCHAR(2),
  Co_Receita VARCHAR(6),
  In_Debito_SCP INTEGER,
  Descricao TEXT,
  In_Periodicidade VARCHAR(1)
);

-- The summary by tax group. Va_Saldo_em_Quotas stays null outside groups
-- 01 and 05, so it has no default.
CREATE TABLE WRESUMO (
  In_Grupo VARCHAR(2),
  Co_Grupo VARCHAR(40),
  Asterix VARCHAR(1),
  Va_Debito CURRENCY DEFAULT 0,
  Va_Credito CURRENCY DEFAULT 0,
  Va_Saldo CURRENCY DEFAULT 0,
  Va_Saldo_em_Quotas CURRENCY
);

-- Pendencies of the last verification or import. No foreign key: import
-- findings outlive the declaration row that the failed import deletes.
-- The last four columns name the rows that raised a verification finding
-- (the debt, its quota, the credit table and the credit's rowid), so that
-- the pendency list opens the sheet on them; they stay null where the
-- finding has no such row, and for import findings.
CREATE TABLE ERRO (
  id_declaracao LONG,
  Nu_Botao VARCHAR(2),
  No_Pasta VARCHAR(100),
  Nu_Ficha VARCHAR(3),
  NO_FICHA VARCHAR(150),
  Nu_Mensagem VARCHAR(6),
  In_Mensagem VARCHAR(1),
  No_Mensagem TEXT,
  No_Pa VARCHAR(50),
  No_Pa_Invertido VARCHAR(50),
  In_Grupo_Tributo VARCHAR(2),
  Co_Grupo_Tributo VARCHAR(40),
  Co_Receita VARCHAR(6),
  Nu_CNPJ_Incorporacao VARCHAR(14),
  Nu_CNPJ_Estabelecimento VARCHAR(6),
  Nu_CEI VARCHAR(12),
  NO_CREDITO TEXT,
  In_Tipo_Formato_Mensagem VARCHAR(2),
  Nu_Quota VARCHAR(1),
  Co_Sequencia VARCHAR(6),
  Id_Debito LONG,
  Id_Quota LONG,
  No_Tabela_Credito VARCHAR(30),
  Id_Credito LONG
);

-- Keys of the records read by the last import, for the duplicate check.
-- No foreign key, for the same reason as ERRO.
CREATE TABLE CHAVES_TXT (
  Id_Declaracao LONG,
  Co_Chave VARCHAR(70)
);
CREATE INDEX CHAVES_TXT_Chave ON CHAVES_TXT (Id_Declaracao, Co_Chave);

-- Monthly credit assessments of a declaration; no screen fills them yet.
CREATE TABLE APURACAO_CREDITO_SEM_CUSTO (
  Id_Declaracao LONG NOT NULL
    REFERENCES DECLARACAO (Id_Declaracao) ON DELETE CASCADE,
  in_seq_mes INTEGER NOT NULL,
  Va_Base_Calculo CURRENCY DEFAULT 0,
  Va_Credito CURRENCY DEFAULT 0
);

CREATE TABLE APURACAO_CREDITO_COM_CUSTO (
  Id_Declaracao LONG NOT NULL
    REFERENCES DECLARACAO (Id_Declaracao) ON DELETE CASCADE,
  in_seq_mes INTEGER NOT NULL,
  Va_Base_Calculo CURRENCY DEFAULT 0,
  Va_Credito CURRENCY DEFAULT 0
);
