-- Code tables, revenue codes, message catalogue and layout dictionary.
-- Codes are text so that leading zeros survive; every text column declares
-- its width because the backup writer and the importer work from it.

CREATE TABLE HEADER (
  Versao VARCHAR(20) NOT NULL,
  AnoExercicio VARCHAR(4) NOT NULL
);

-- Read in table order: the n-th row must be group n.
CREATE TABLE TRIBUTO_GRUPO (
  In_Grupo_Tributo VARCHAR(2) PRIMARY KEY,
  Co_Grupo_Tributo VARCHAR(40) NOT NULL,
  No_Grupo_Tributo VARCHAR(120) NOT NULL
);

-- No foreign keys here: the maintenance window adds user codes, and the
-- group and periodicity links are checked by the tests instead.
CREATE TABLE TRIBUTO (
  In_Grupo_Tributo VARCHAR(2) NOT NULL,
  Co_Grupo_Tributo VARCHAR(40),
  Co_Receita VARCHAR(6) PRIMARY KEY,
  No_Receita VARCHAR(200) NOT NULL,
  In_Periodicidade VARCHAR(1) NOT NULL,
  In_Debito_SCP INTEGER NOT NULL DEFAULT 0,
  In_KWD VARCHAR(1) NOT NULL
);
CREATE INDEX IX_TRIBUTO_Grupo ON TRIBUTO (In_Grupo_Tributo, Co_Receita);

CREATE TABLE CB_MENSAGENS (
  Co_Mensagem VARCHAR(6) PRIMARY KEY,
  In_Mensagem VARCHAR(1),
  No_Mensagem TEXT
);

CREATE TABLE CB_PAMES (
  In_Mes VARCHAR(2) PRIMARY KEY,
  No_NoMes VARCHAR(9) NOT NULL,
  In_Trimestre VARCHAR(2) NOT NULL,
  In_UltDia VARCHAR(2) NOT NULL
);

-- No_PADia repeats Co_PADia: the duplicate-debt search compares the stored
-- day with the chosen row's label.
CREATE TABLE CB_PADIA (
  In_PAdia VARCHAR(1) NOT NULL,
  Co_PADia VARCHAR(2) NOT NULL,
  No_PADia VARCHAR(2) NOT NULL,
  PRIMARY KEY (In_PAdia, Co_PADia)
);

CREATE TABLE CB_PERIODICIDADE (
  In_Periodicidade VARCHAR(1) PRIMARY KEY,
  No_Periodicidade VARCHAR(20) NOT NULL,
  In_Ordem INTEGER NOT NULL
);

CREATE TABLE CB_SITUACAO (
  In_Situacao VARCHAR(1) PRIMARY KEY,
  No_Situacao VARCHAR(40) NOT NULL,
  No_Situacao_ArqGer VARCHAR(15) NOT NULL
);

CREATE TABLE CB_QUALIFICACAO (
  In_Qualificacao VARCHAR(2) PRIMARY KEY,
  No_Qualificacao VARCHAR(200) NOT NULL,
  In_Ordem INTEGER NOT NULL
);

CREATE TABLE CB_FORMA_TRIBUTACAO (
  In_Tributacao VARCHAR(1) PRIMARY KEY,
  No_Tributacao VARCHAR(80) NOT NULL
);

CREATE TABLE CB_NATUREZA_JURIDICA (
  Co_Natureza_Juridica VARCHAR(4) PRIMARY KEY,
  No_Natureza_Juridica VARCHAR(120) NOT NULL
);

CREATE TABLE CB_ATIVIDADE_ECONOMICA (
  Co_Atividade VARCHAR(7) PRIMARY KEY,
  No_Atividade VARCHAR(200) NOT NULL
);

CREATE TABLE CB_UF (
  Co_UF VARCHAR(2) PRIMARY KEY,
  No_UF VARCHAR(40) NOT NULL
);

CREATE TABLE CB_VARIACOES_MONETARIAS (
  In_Variacoes VARCHAR(1) PRIMARY KEY,
  No_Variacoes VARCHAR(200) NOT NULL
);

CREATE TABLE CB_REGIME_APURACAO_PISPASEP_COFINS (
  In_Tipo VARCHAR(1) PRIMARY KEY,
  No_Tipo VARCHAR(120) NOT NULL
);

CREATE TABLE CB_SITUACAO_PJ_MES_DECLA (
  In_Situacao_PJ_Mes_Decla VARCHAR(1) PRIMARY KEY,
  No_Situacao_PJ_Mes_Decla VARCHAR(200) NOT NULL
);

CREATE TABLE CB_OPCAO_MP (
  In_Opcao VARCHAR(1) PRIMARY KEY,
  No_Opcao VARCHAR(200) NOT NULL
);

-- The debt sheets call the code In_Tipo_Debito, the code maintenance
-- window Co_Tipo_Debito; both hold the same value.
CREATE TABLE CB_TIPO_DEBITO (
  Co_Tipo_Debito VARCHAR(1) PRIMARY KEY,
  In_Tipo_Debito VARCHAR(1) NOT NULL,
  No_Tipo_Debito VARCHAR(20) NOT NULL
);

-- In_Tipo 1 marks the origins whose process fields are filled in.
CREATE TABLE CB_ORIGEM_CREDITO (
  In_Origem VARCHAR(2) PRIMARY KEY,
  No_Origem VARCHAR(80) NOT NULL,
  In_Ordem INTEGER NOT NULL,
  In_Tipo VARCHAR(1) NOT NULL
);

CREATE TABLE CB_MOTIVO_SUSPENSAO (
  In_Tipo VARCHAR(2) PRIMARY KEY,
  No_Tipo VARCHAR(80) NOT NULL,
  In_Ordem INTEGER NOT NULL
);

CREATE TABLE CB_TIPO_PROCESSO (
  In_Tipo VARCHAR(1) PRIMARY KEY,
  No_Tipo VARCHAR(60) NOT NULL,
  In_Ordem INTEGER NOT NULL
);

CREATE TABLE CB_PROCESSOJUDICIAL_IMPEDIDO (
  Nu_Processo_Judicial VARCHAR(21) PRIMARY KEY
);

CREATE TABLE DIC_PASTAS (
  Nu_Pasta INTEGER PRIMARY KEY,
  No_Pasta VARCHAR(40) NOT NULL
);

-- One row per record code of the delivery file, plus the places that only
-- the pendency list names (balance sheets) and, after them, the five
-- receipt-section records and the trailer.
CREATE TABLE DIC_FICHAS (
  Nu_Ficha VARCHAR(2) PRIMARY KEY,
  Nu_Pasta INTEGER NOT NULL,
  In_Mensal_Trimestral_Anual VARCHAR(1),
  No_Descricao VARCHAR(120),
  No_Descricao_Impressao VARCHAR(120),
  Nu_Max_Colunas INTEGER NOT NULL DEFAULT 0,
  Nu_Max_Linhas INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Col_Captacaocol1 INTEGER NOT NULL DEFAULT 0,
  Nu_Ult_Col_Captacaocol1 INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Lin_Util_col1 INTEGER NOT NULL DEFAULT 0,
  Nu_Ult_Lin_Util_col1 INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Lin_Foco_col1 INTEGER NOT NULL DEFAULT 0,
  Ds_Cabec_Col1 VARCHAR(60),
  Nu_Pri_Col_Captacaocol2 INTEGER NOT NULL DEFAULT 0,
  Nu_Ult_Col_Captacaocol2 INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Lin_Util_col2 INTEGER NOT NULL DEFAULT 0,
  Nu_Ult_Lin_Util_col2 INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Lin_Foco_col2 INTEGER NOT NULL DEFAULT 0,
  Ds_Cabec_Col2 VARCHAR(60),
  Nu_Pri_Col_Captacaocol3 INTEGER NOT NULL DEFAULT 0,
  Nu_Ult_Col_Captacaocol3 INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Lin_Util_col3 INTEGER NOT NULL DEFAULT 0,
  Nu_Ult_Lin_Util_col3 INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Lin_Foco_col3 INTEGER NOT NULL DEFAULT 0,
  Ds_Cabec_Col3 VARCHAR(60),
  No_Tabela VARCHAR(40),
  Nu_Tamanho_Registro INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Cpo_Tabela INTEGER NOT NULL DEFAULT 0,
  Nu_Ult_Cpo_Tabela INTEGER NOT NULL DEFAULT 0,
  Nu_Pri_Cpo_Layout INTEGER NOT NULL DEFAULT 0,
  Nu_Ult_Cpo_Layout INTEGER NOT NULL DEFAULT 0,
  Nu_Qtd_Colunas INTEGER NOT NULL DEFAULT 0,
  Nu_Seq_Apresentacao INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE DIC_LINHAS (
  Nu_Ficha VARCHAR(2) NOT NULL,
  Nu_Linha_Corrida INTEGER NOT NULL,
  Nu_Ordem_Layout INTEGER NOT NULL DEFAULT 0,
  No_Descricao VARCHAR(200),
  In_Tipo_Apresentacao INTEGER NOT NULL DEFAULT 0,
  Nu_Pos_Inicial INTEGER NOT NULL DEFAULT 0,
  Nu_Pos_Final INTEGER NOT NULL DEFAULT 0,
  Nu_Tamanho INTEGER NOT NULL DEFAULT 0,
  Co_FormatoCol1 INTEGER,
  In_Captacao_Col1 INTEGER,
  In_Valor_Col1 INTEGER,
  Co_FormatoCol2 INTEGER,
  In_Captacao_Col2 INTEGER,
  In_Valor_Col2 INTEGER,
  Co_FormatoCol3 INTEGER,
  In_Captacao_Col3 INTEGER,
  In_Valor_Col3 INTEGER,
  PRIMARY KEY (Nu_Ficha, Nu_Linha_Corrida, Nu_Ordem_Layout)
);

CREATE TABLE DIC_MASCARA (
  Co_Mascara INTEGER PRIMARY KEY,
  No_Mascara VARCHAR(60) NOT NULL
);

CREATE TABLE DIC_SIMBOLO (
  Co_Simbolo INTEGER PRIMARY KEY,
  No_Simbolo VARCHAR(20) NOT NULL
);
