-- The declaration and its representatives.
-- Column order is significant: a new declaration copies columns 9, 10 and
-- 34..50 of the company's latest one by position, and the layout dictionary
-- feeds record R02 from columns 34..50 and R03 from the representative's
-- columns 1..18 (docs/database.md).

CREATE TABLE DECLARACAO (
  Id_Declaracao INTEGER PRIMARY KEY AUTOINCREMENT,
  Nu_CNPJ VARCHAR(14),
  In_mofg VARCHAR(6),
  In_Situacao_Especial VARCHAR(1),
  Da_Evento VARCHAR(8),
  Da_Periodo_Inicial VARCHAR(2),
  Da_Periodo_Final VARCHAR(4),
  In_Retificadora BOOLEAN NOT NULL DEFAULT 0,
  Nu_Retificada VARCHAR(12),
  In_Forma_Tributacao VARCHAR(1),
  In_Qualificacao VARCHAR(2),
  In_Balanco_Suspensao BOOLEAN NOT NULL DEFAULT 0,
  In_PJ_SCP BOOLEAN NOT NULL DEFAULT 0,
  In_Inativa_Inicio_Ano BOOLEAN NOT NULL DEFAULT 0,
  In_PJ_Obrigada_Ano_Anterior BOOLEAN NOT NULL DEFAULT 0,
  In_Variacoes_Monetarias VARCHAR(1),
  In_AD_Mes1 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes2 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes3 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes4 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes5 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes6 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes7 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes8 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes9 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes10 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes11 BOOLEAN NOT NULL DEFAULT 0,
  In_AD_Mes12 BOOLEAN NOT NULL DEFAULT 0,
  In_Regime_Apuracao_PisPasep_Cofins VARCHAR(1),
  In_Situacao_PJ_Mes_Decla VARCHAR(1),
  In_Opcao_MP VARCHAR(1),
  In_Optante_SN BOOLEAN NOT NULL DEFAULT 0,
  In_PJ_Inativa BOOLEAN NOT NULL DEFAULT 0,
  In_PJ_Optante_CPRB BOOLEAN NOT NULL DEFAULT 0,
  No_Nome_Empresarial VARCHAR(115),
  Co_Natureza_Juridica VARCHAR(4),
  No_Logradouro VARCHAR(40),
  Nu_Numero VARCHAR(6),
  No_Complemento VARCHAR(21),
  No_Bairro VARCHAR(20),
  No_Municipio VARCHAR(50),
  Co_UF_Logradouro VARCHAR(2),
  Nu_CEP_UF_Logradouro VARCHAR(8),
  Nu_DDD_Logradouro VARCHAR(4),
  Nu_Telefone VARCHAR(9),
  Nu_DDD_Fax VARCHAR(4),
  Nu_Fax VARCHAR(9),
  Nu_Caixa_Postal VARCHAR(6),
  Co_UF_Caixa_Postal VARCHAR(2),
  Nu_CEP_Caixa_Postal VARCHAR(8),
  No_Email VARCHAR(115),
  In_Importacao VARCHAR(1),
  In_Operacao INTEGER NOT NULL DEFAULT 0,
  In_Decla_Excluida LONG NOT NULL DEFAULT 0
);

-- Looked up by identification plus the two operation marks, which are 0 on
-- a complete declaration.
CREATE INDEX Indice_Declaracao ON DECLARACAO
  (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, In_Operacao, In_Decla_Excluida);

-- Exactly one row per declaration.
CREATE TABLE REPRESENTANTE_RESPONSAVEL (
  Id_Declaracao LONG NOT NULL PRIMARY KEY
    REFERENCES DECLARACAO (Id_Declaracao) ON DELETE CASCADE,
  No_Representante VARCHAR(115),
  Nu_CPF_Representante VARCHAR(11),
  Nu_DDD_Telefone_Representante VARCHAR(4),
  Nu_Telefone_Representante VARCHAR(9),
  Nu_Ramal_Representante VARCHAR(5),
  Nu_DDD_Fax_Representante VARCHAR(4),
  Nu_Fax_Representante VARCHAR(9),
  No_Email_Representante VARCHAR(115),
  No_Responsavel VARCHAR(115),
  Nu_CPF_Responsavel VARCHAR(11),
  Nu_CRC_Responsavel VARCHAR(15),
  Co_UF_CRC_Responsavel VARCHAR(2),
  Nu_DDD_Telefone_Responsavel VARCHAR(4),
  Nu_Telefone_Responsavel VARCHAR(9),
  Nu_Ramal_Responsavel VARCHAR(5),
  Nu_DDD_Fax_Responsavel VARCHAR(4),
  Nu_Fax_Responsavel VARCHAR(9),
  No_Email_Responsavel VARCHAR(115)
);
