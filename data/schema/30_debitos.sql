-- Debts, the credits linked to them, quotas and the credits of each quota.
-- Deleting a declaration, debt or quota removes what hangs from it through
-- the cascades below. Each delivery record is fed from one contiguous run of
-- columns, listed in docs/database.md; keep the order in step with it.

CREATE TABLE DEBITO (
  Id_Declaracao LONG NOT NULL
    REFERENCES DECLARACAO (Id_Declaracao) ON DELETE CASCADE,
  Id_Debito INTEGER PRIMARY KEY AUTOINCREMENT,
  In_Tipo VARCHAR(1),
  In_Grupo_Tributo VARCHAR(2),
  Co_Receita VARCHAR(6),
  In_Periodicidade VARCHAR(1),
  In_Ano_Apuracao VARCHAR(4),
  In_Mes_Apuracao VARCHAR(2),
  In_Dia_Apuracao VARCHAR(2),
  Nu_CNPJ_Estabelecimento VARCHAR(6),
  Nu_CNPJ_Incorporacao VARCHAR(14),
  Nu_Qtd_Quotas INTEGER,
  Va_Debito CURRENCY DEFAULT 0,
  "In_Balanço_Redução" BOOLEAN NOT NULL DEFAULT 0,
  In_saldo_quotas BOOLEAN NOT NULL DEFAULT 0,
  In_Trimestre_Apuracao VARCHAR(2),
  In_Debito_SCP INTEGER NOT NULL DEFAULT 0,
  No_PA VARCHAR(50),
  Va_Pagamentos_DARF CURRENCY DEFAULT 0,
  Va_Compensacao_Com_Darf CURRENCY DEFAULT 0,
  Va_Compensacao_Sem_Darf CURRENCY DEFAULT 0,
  VA_Parcelamento_Formalizado CURRENCY DEFAULT 0,
  Va_Exigibilidade_Suspensa CURRENCY DEFAULT 0,
  VA_Deducao_com_darf CURRENCY DEFAULT 0,
  Va_Creditos_Vinculados_Quotas CURRENCY DEFAULT 0
);
-- In the order debts are listed, written and printed, so that no walk over a
-- declaration's debts sorts them.
CREATE INDEX DEBITO_Declaracao ON DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Nu_CNPJ_Estabelecimento,
  Nu_CNPJ_Incorporacao, Co_Receita, In_Ano_Apuracao, In_Trimestre_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao,
  Nu_Qtd_Quotas);
-- A declaration's debts in id order: the delivery file reads each credit
-- table of all of them at once, owner after owner, with no sort.
CREATE INDEX DEBITO_Declaracao_Id ON DEBITO (Id_Declaracao);

-- Dates typed on credit sheets stay as typed (DDMMAAAA); PA_Invertido and
-- DV_Invertida hold them year first for ordering.
CREATE TABLE PAGAMENTO_COM_DARF (
  Id_Debito LONG NOT NULL REFERENCES DEBITO (Id_Debito) ON DELETE CASCADE,
  Da_Periodo_Apuracao VARCHAR(8),
  Nu_CNPJ_DARF VARCHAR(14),
  Co_Receita VARCHAR(4),
  Da_Vencimento VARCHAR(8),
  Nu_Referencia VARCHAR(17),
  Va_Principal CURRENCY DEFAULT 0,
  Va_Multa CURRENCY DEFAULT 0,
  Va_Juros CURRENCY DEFAULT 0,
  Va_Pago_Debito CURRENCY DEFAULT 0,
  DV_Invertida VARCHAR(8),
  PA_Invertido VARCHAR(8),
  In_Seq_Reg LONG
);
-- Credit tables are indexed in the order their rows are listed and written
-- (the selections of the store), so that no walk over them sorts.
CREATE INDEX PAGAMENTO_COM_DARF_Debito ON PAGAMENTO_COM_DARF (Id_Debito, Nu_CNPJ_DARF, Co_Receita, PA_Invertido,
  DV_Invertida, Nu_Referencia, Va_Principal, Va_Multa, Va_Juros, Va_Pago_Debito, In_Seq_Reg);

CREATE TABLE COMPENSACAO_COM_DARF (
  Id_Debito LONG NOT NULL REFERENCES DEBITO (Id_Debito) ON DELETE CASCADE,
  Va_Compensado_Debito CURRENCY DEFAULT 0,
  In_Tipo_processo VARCHAR(1),
  Nu_Processo VARCHAR(24),
  In_Seq_Reg LONG
);
CREATE INDEX COMPENSACAO_COM_DARF_Debito ON COMPENSACAO_COM_DARF (Id_Debito, In_Tipo_processo DESC,
  Va_Compensado_Debito DESC, Nu_Processo, In_Seq_Reg);

CREATE TABLE COMPENSACAO_SEM_DARF (
  Id_Debito LONG NOT NULL REFERENCES DEBITO (Id_Debito) ON DELETE CASCADE,
  Va_Compensado_Debito CURRENCY DEFAULT 0,
  In_Origem_Credito VARCHAR(2),
  In_Tipo_processo VARCHAR(1),
  Nu_Processo VARCHAR(24),
  In_Origem_Credito_Ordem INTEGER,
  In_Seq_Reg LONG
);
CREATE INDEX COMPENSACAO_SEM_DARF_Debito ON COMPENSACAO_SEM_DARF (Id_Debito, In_Origem_Credito_Ordem,
  Va_Compensado_Debito DESC, In_Tipo_processo DESC, Nu_Processo, In_Seq_Reg);

-- The deposit's DARF columns stay empty without a judicial deposit.
CREATE TABLE SUSPENSAO (
  Id_Debito LONG NOT NULL REFERENCES DEBITO (Id_Debito) ON DELETE CASCADE,
  Va_Suspenso_Debito CURRENCY DEFAULT 0,
  In_Motivo_Suspensao VARCHAR(2),
  In_Tipo_Suspensao BOOLEAN NOT NULL DEFAULT 0,
  In_Motivo_Suspensao_Ordem INTEGER,
  Nu_Processo VARCHAR(20),
  Nu_Vara VARCHAR(20),
  No_Municipio VARCHAR(50),
  Co_UF VARCHAR(2),
  Co_Identificacao_Deposito VARCHAR(16),
  Da_Periodo_Apuracao VARCHAR(8),
  Nu_CNPJ VARCHAR(14),
  Co_Receita VARCHAR(4),
  Da_Vencimento VARCHAR(8),
  Va_Principal CURRENCY DEFAULT 0,
  Va_Multa CURRENCY DEFAULT 0,
  Va_Juros CURRENCY DEFAULT 0,
  PA_Invertido VARCHAR(8),
  In_Seq_Reg LONG
);
CREATE INDEX SUSPENSAO_Debito ON SUSPENSAO (Id_Debito, Va_Suspenso_Debito DESC, In_Motivo_Suspensao_Ordem,
  In_Tipo_Suspensao, Nu_Processo, In_Seq_Reg);

-- Exactly one row per debt (none for group 10), created with the debt;
-- process type "0" until an instalment is filled in.
CREATE TABLE PARCELAMENTO_FORMALIZADO (
  Id_Debito LONG NOT NULL PRIMARY KEY
    REFERENCES DEBITO (Id_Debito) ON DELETE CASCADE,
  Nu_Processo VARCHAR(23),
  Va_Parcelado_Debito CURRENCY DEFAULT 0,
  In_Tipo_processo VARCHAR(1) DEFAULT '0'
);

CREATE TABLE DEDUCAO_COM_DARF (
  Id_Debito LONG NOT NULL REFERENCES DEBITO (Id_Debito) ON DELETE CASCADE,
  Da_Periodo_Apuracao VARCHAR(8),
  Nu_CNPJ_DARF VARCHAR(14),
  Co_Receita VARCHAR(4),
  Da_Vencimento VARCHAR(8),
  Nu_Referencia VARCHAR(17),
  Va_Principal CURRENCY DEFAULT 0,
  Va_Multa CURRENCY DEFAULT 0,
  Va_Juros CURRENCY DEFAULT 0,
  Va_Deducao_Debito CURRENCY DEFAULT 0,
  PA_Invertido VARCHAR(8),
  In_Seq_Reg LONG
);
CREATE INDEX DEDUCAO_COM_DARF_Debito ON DEDUCAO_COM_DARF (Id_Debito, Nu_CNPJ_DARF, Co_Receita, PA_Invertido,
  Da_Vencimento, Nu_Referencia, Va_Principal, Va_Deducao_Debito, In_Seq_Reg);

-- The period columns are copied from the debt when the quota is recorded;
-- Nu_Quota sits at position 10, where the quota record reads it.
CREATE TABLE QUOTA (
  Id_Quota INTEGER PRIMARY KEY AUTOINCREMENT,
  Id_Debito LONG NOT NULL REFERENCES DEBITO (Id_Debito) ON DELETE CASCADE,
  In_Grupo_Tributo VARCHAR(2),
  Co_Receita VARCHAR(6),
  In_Periodicidade VARCHAR(1),
  In_Ano_Apuracao VARCHAR(4),
  In_Mes_Apuracao VARCHAR(2),
  In_Dia_Apuracao VARCHAR(2),
  Nu_CNPJ_Estabelecimento VARCHAR(6),
  Nu_CNPJ_Incorporacao VARCHAR(14),
  Nu_Quota VARCHAR(1),
  Va_Pagamentos_DARF CURRENCY DEFAULT 0,
  Va_Compensacao_Com_Darf CURRENCY DEFAULT 0,
  Va_Compensacao_Sem_Darf CURRENCY DEFAULT 0,
  Va_Credito_Vinculados CURRENCY DEFAULT 0
);
CREATE INDEX QUOTA_Debito ON QUOTA (Id_Debito, Nu_Quota);

CREATE TABLE QUOTA_PAGAMENTO_COM_DARF (
  Id_Quota LONG NOT NULL REFERENCES QUOTA (Id_Quota) ON DELETE CASCADE,
  Da_Periodo_Apuracao VARCHAR(8),
  Nu_CNPJ_DARF VARCHAR(14),
  Co_Receita VARCHAR(4),
  Da_Vencimento VARCHAR(8),
  Nu_Referencia VARCHAR(17),
  Va_Principal CURRENCY DEFAULT 0,
  Va_Multa CURRENCY DEFAULT 0,
  Va_Juros CURRENCY DEFAULT 0,
  Va_Pago_Debito CURRENCY DEFAULT 0,
  DV_Invertida VARCHAR(8),
  PA_Invertido VARCHAR(8),
  In_Seq_Reg LONG
);
CREATE INDEX QUOTA_PAGAMENTO_COM_DARF_Quota ON QUOTA_PAGAMENTO_COM_DARF (Id_Quota);

CREATE TABLE QUOTA_COMPENSACAO_COM_DARF (
  Id_Quota LONG NOT NULL REFERENCES QUOTA (Id_Quota) ON DELETE CASCADE,
  Va_Compensado_Debito CURRENCY DEFAULT 0,
  In_Tipo_processo VARCHAR(1),
  Nu_Processo VARCHAR(24),
  In_Seq_Reg LONG
);
CREATE INDEX QUOTA_COMPENSACAO_COM_DARF_Quota ON QUOTA_COMPENSACAO_COM_DARF (Id_Quota);

CREATE TABLE QUOTA_COMPENSACAO_SEM_DARF (
  Id_Quota LONG NOT NULL REFERENCES QUOTA (Id_Quota) ON DELETE CASCADE,
  Va_Compensado_Debito CURRENCY DEFAULT 0,
  In_Origem_Credito VARCHAR(2),
  In_Tipo_processo VARCHAR(1),
  Nu_Processo VARCHAR(24),
  In_Origem_Credito_Ordem INTEGER,
  In_Seq_Reg LONG
);
CREATE INDEX QUOTA_COMPENSACAO_SEM_DARF_Quota ON QUOTA_COMPENSACAO_SEM_DARF (Id_Quota);
