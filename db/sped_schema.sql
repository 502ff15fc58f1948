-- SPED database: the filings and every register of both kinds of file (EFD ICMS/IPI and EFD Contribuições).
-- Runs in the current database; every table is created only when missing, and the section at the end brings the
-- columns of a database an earlier script created to the widths below, so a second run changes nothing.
-- Load with a utf8mb4 connection: a few column names hold a blank, a hyphen or an accented letter.
--
-- Column types:
--   money and amounts            DECIMAL(18,4)  (the program holds money as fixed point with four decimals)
--   quantities, rates, unit      DECIMAL(18,6)  (exact, and wide enough for the layout's 3- to 6-decimal fields)
--   values, meter readings
--   layout indicators and codes  SMALLINT       (stored as their layout code 0, 1, 2 ...)
--   coded text (COD_MOD, CST, CFOP ...) VARCHAR, stored as the file writes it
-- Shared tables carry one parent column per kind of filing; a row of one kind leaves the other's parent NULL.
-- Child rows are deleted by the program's dataset rules, so there are no foreign keys.

-- ---------------------------------------------------------------------------------------------------------------
-- The filing
-- ---------------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS `REGISTRO0000` (
  `Registro0000Id`            INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`          INT NULL,
  `SPEDTipo`                  INT NULL,
  `SPEDGERADO`                INT NULL,
  `DATACADASTRO`              DATETIME NULL,
  -- 0000
  `COD_VER`                   VARCHAR(3) NULL,
  `COD_FIN`                   INT NULL,
  `DT_INI`                    DATE NULL,
  `DT_FIN`                    DATE NULL,
  `Empresa_NOME`              VARCHAR(150) NULL,
  `Empresa_CNPJ`              VARCHAR(20) NULL,
  `UF`                        VARCHAR(2) NULL,
  `Empresa_IE`                VARCHAR(20) NULL,
  `COD_MUN`                   VARCHAR(7) NULL,
  `Empresa_IM`                VARCHAR(255) NULL,
  `SUFRAMA`                   VARCHAR(20) NULL,
  `PerfilArquivo`             INT NULL,
  `IND_ATIV`                  INT NULL,
  `TIPO_ESCRIT`               INT NULL,
  `IND_SIT_ESP`               INT NULL,
  `NUM_REC_ANTERIOR`          VARCHAR(41) NULL,
  `IND_NAT_PJ`                VARCHAR(2) NULL,
  -- 0005
  `Empresa_NomeFantasia`      VARCHAR(150) NULL,
  `Empresa_CEP`               VARCHAR(8) NULL,
  `Empresa_Logradouro`        VARCHAR(150) NULL,
  `Empresa_LogNumero`         VARCHAR(20) NULL,
  `Empresa_LogComplemento`    VARCHAR(150) NULL,
  `Empresa_LogBairro`         VARCHAR(100) NULL,
  `Empresa_Telefone`          VARCHAR(20) NULL,
  `Empresa_Fax`               VARCHAR(20) NULL,
  `Empresa_Email`             VARCHAR(255) NULL,
  -- 0100, the accountant
  `Registro0100NOME`          VARCHAR(150) NULL,
  `Registro0100CPF`           VARCHAR(11) NULL,
  `Registro0100CRC`           VARCHAR(20) NULL,
  `Registro0100CNPJ`          VARCHAR(14) NULL,
  `Registro0100CEP`           VARCHAR(8) NULL,
  `Registro0100END`           VARCHAR(150) NULL,
  `Registro0100NUM`           VARCHAR(255) NULL,
  `Registro0100COMPL`         VARCHAR(150) NULL,
  `Registro0100BAIRRO`        VARCHAR(100) NULL,
  `Registro0100TELEFONE`      VARCHAR(20) NULL,
  `Registro0100FAX`           VARCHAR(20) NULL,
  `Registro0100COD_MUN`       VARCHAR(7) NULL,
  `Registro0100EMAIL`         VARCHAR(255) NULL,
  -- 0110 and 0111 (EFD Contribuições); two names hold a blank after BRU_
  `Registro0110COD_INC_TRIB`  INT NULL,
  `Registro0110IND_APRO_CRE`  INT NULL,
  `Registro0110COD_TIPO_CON`  INT NULL,
  `Registro0110IND_REG_CUM`   INT NULL,
  `R0111REC_BRU_NCUM_TRIB_MI` DECIMAL(18,4) NULL,
  `R0111REC_BRU_ NCUM_NT_MI`  DECIMAL(18,4) NULL,
  `R0111REC_BRU_ NCUM_EXP`    DECIMAL(18,4) NULL,
  `R0111REC_BRU_CUM`          DECIMAL(18,4) NULL,
  `R0111REC_BRU_TOTAL`        DECIMAL(18,4) NULL,
  -- block openers (IND_MOV) and closers (QTD_LIN); 0001 is spelled without the "i"
  `Regstro0001IND_MOV`        INT NULL,
  `Registro0990QTD_LIN`       INT NULL,
  `RegistroA001IND_MOV`       INT NULL,
  `RegistroA990QTD_LIN_A`     INT NULL,
  `RegistroB001IND_MOV`       INT NULL,
  `RegistroB990QTD_LIN_B`     INT NULL,
  `RegistroC001IND_MOV`       INT NULL,
  `RegistroC990QTD_LIN_C`     INT NULL,
  `RegistroD001IND_MOV`       INT NULL,
  `RegistroD990QTD_LIN_D`     INT NULL,
  `RegistroE001IND_MOV`       INT NULL,
  `RegistroE990QTD_LIN_E`     INT NULL,
  `RegistroF001IND_MOV`       INT NULL,
  `RegistroF990QTD_LIN_F`     INT NULL,
  `RegistroG001IND_MOV`       INT NULL,
  `RegistroG990QTD_LIN_G`     INT NULL,
  `RegistroH001IND_MOV`       INT NULL,
  `RegistroH990QTD_LIN_H`     INT NULL,
  `RegistroK001IND_MOV`       INT NULL,
  `RegistroK990QTD_LIN_K`     INT NULL,
  `RegistroM001IND_MOV`       INT NULL,
  `RegistroM990QTD_LIN_M`     INT NULL,
  `Registro1001IND_MOV`       INT NULL,
  `Registro1990QTD_LIN_1`     INT NULL,
  `Registro9990_QTD_LIN_9`    INT NULL,
  `Registro9999_QTD_LIN`      INT NULL,
  PRIMARY KEY (`Registro0000Id`),
  KEY `IX_REGISTRO0000_EMPRESA` (`EMPRESA_CONTROLE`, `DT_INI`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Block 9 list of a filing, replaced as a whole each time the TXT file is written.
CREATE TABLE IF NOT EXISTS `REGISTRO9900` (
  `Registro9900Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `REG_BLC`          VARCHAR(4) NULL,
  `QTD_REG_BLC`      INT NULL,
  PRIMARY KEY (`Registro9900Id`),
  KEY `IX_REGISTRO9900_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Keep-alive stamp ("OCIOSIDADE") of the SPED connection.
CREATE TABLE IF NOT EXISTS `PARAMETRO` (
  `PARAMETRO_CONTROLE` INT NOT NULL AUTO_INCREMENT,
  `DESCRICAO`          VARCHAR(100) NULL,
  `TIPO_VALOR`         VARCHAR(1) NULL,
  `VALOR_MEMO`         TEXT NULL,
  PRIMARY KEY (`PARAMETRO_CONTROLE`),
  KEY `IX_PARAMETRO_DESCRICAO` (`DESCRICAO`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block 0
-- ---------------------------------------------------------------------------------------------------------------

-- Establishments (EFD Contribuições): parent of that kind's 0150, 0190, 0200, 0400, 0450, 0500 and 0600 rows.
CREATE TABLE IF NOT EXISTS `REGISTRO0140` (
  `Registro0140Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `COD_EST`          VARCHAR(60) NULL,
  `NOME`             VARCHAR(150) NULL,
  `CNPJ`             VARCHAR(14) NULL,
  `UF`               VARCHAR(2) NULL,
  `IE`               VARCHAR(20) NULL,
  `COD_MUN`          INT NULL,
  `IM`               VARCHAR(255) NULL,
  `SUFRAMA`          VARCHAR(20) NULL,
  PRIMARY KEY (`Registro0140Id`),
  KEY `IX_REGISTRO0140_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO0150` (
  `Registro0150Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `Registro0140Id`   INT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  `NOME`             VARCHAR(150) NULL,
  `COD_PAIS`         VARCHAR(5) NULL,
  `CNPJ`             VARCHAR(14) NULL,
  `CPF`              VARCHAR(11) NULL,
  `IE`               VARCHAR(20) NULL,
  `COD_MUN`          INT NULL,
  `SUFRAMA`          VARCHAR(20) NULL,
  `END`              VARCHAR(150) NULL,
  `NUM`              VARCHAR(255) NULL,
  `COMPL`            VARCHAR(150) NULL,
  `BAIRRO`           VARCHAR(100) NULL,
  PRIMARY KEY (`Registro0150Id`),
  KEY `IX_REGISTRO0150_0000` (`Registro0000Id`),
  KEY `IX_REGISTRO0150_0140` (`Registro0140Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO0190` (
  `Registro0190Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `Registro0140Id`   INT NULL,
  `UNID`             VARCHAR(6) NULL,
  `DESCR`            VARCHAR(255) NULL,
  PRIMARY KEY (`Registro0190Id`),
  KEY `IX_REGISTRO0190_0000` (`Registro0000Id`),
  KEY `IX_REGISTRO0190_0140` (`Registro0140Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- 0206 and 0208 are held as columns of their item.
CREATE TABLE IF NOT EXISTS `REGISTRO0200` (
  `Registro0200Id`        INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`      INT NULL,
  `Registro0000Id`        INT NULL,
  `Registro0140Id`        INT NULL,
  `COD_ITEM`              VARCHAR(60) NULL,
  `DESCR_ITEM`            VARCHAR(255) NULL,
  `COD_BARRA`             VARCHAR(255) NULL,
  `COD_ANT_ITEM`          VARCHAR(60) NULL,
  `UNID_INV`              VARCHAR(6) NULL,
  `TIPO_ITEM`             VARCHAR(2) NULL,
  `COD_NCM`               VARCHAR(8) NULL,
  `EX_IPI`                VARCHAR(3) NULL,
  `COD_GEN`               VARCHAR(2) NULL,
  `COD_LST`               VARCHAR(5) NULL,
  `ALIQ_ICMS`             DECIMAL(18,6) NULL,
  `CEST`                  INT NULL,
  `Registro0206COD_COMB`  VARCHAR(255) NULL,
  `Registro0208COD_TAB`   VARCHAR(2) NULL,
  `Registro0208COD_GRU`   VARCHAR(2) NULL,
  `Registro0208MARCA_COM` VARCHAR(60) NULL,
  PRIMARY KEY (`Registro0200Id`),
  KEY `IX_REGISTRO0200_0000` (`Registro0000Id`),
  KEY `IX_REGISTRO0200_0140` (`Registro0140Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO0205` (
  `Registro0205Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0200Id`   INT NULL,
  `DESCR_ANT_ITEM`   VARCHAR(255) NULL,
  `DT_INI`           DATE NULL,
  `DT_FIM`           DATE NULL,
  `COD_ANT_ITEM`     VARCHAR(60) NULL,
  PRIMARY KEY (`Registro0205Id`),
  KEY `IX_REGISTRO0205_0200` (`Registro0200Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Bill of materials (0210): descriptive column names.
CREATE TABLE IF NOT EXISTS `REGISTRO0210` (
  `Registro0210Id`          INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`        INT NULL,
  `Registro0200Id`          INT NULL,
  `CodigoItemComponenteIns` VARCHAR(60) NULL,
  `Quantidade`              DECIMAL(18,6) NULL,
  `Perda`                   DECIMAL(18,6) NULL,
  PRIMARY KEY (`Registro0210Id`),
  KEY `IX_REGISTRO0210_0200` (`Registro0200Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO0400` (
  `Registro0400Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `Registro0140Id`   INT NULL,
  `COD_NAT`          VARCHAR(10) NULL,
  `DESCR_NAT`        VARCHAR(255) NULL,
  PRIMARY KEY (`Registro0400Id`),
  KEY `IX_REGISTRO0400_0000` (`Registro0000Id`),
  KEY `IX_REGISTRO0400_0140` (`Registro0140Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO0450` (
  `Registro0450Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `Registro0140Id`   INT NULL,
  `COD_INF`          VARCHAR(6) NULL,
  `TXT`              TEXT NULL,
  PRIMARY KEY (`Registro0450Id`),
  KEY `IX_REGISTRO0450_0000` (`Registro0000Id`),
  KEY `IX_REGISTRO0450_0140` (`Registro0140Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO0460` (
  `Registro0460Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  `TXT`              TEXT NULL,
  PRIMARY KEY (`Registro0460Id`),
  KEY `IX_REGISTRO0460_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Chart of accounts; the account level column is spelled with the accented letter.
CREATE TABLE IF NOT EXISTS `REGISTRO0500` (
  `Registro0500Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0140Id`   INT NULL,
  `DT_ALT`           DATE NULL,
  `COD_NAT_CC`       VARCHAR(2) NULL,
  `IND_CTA`          VARCHAR(1) NULL,
  `NÍVEL`            VARCHAR(5) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `NOME_CTA`         VARCHAR(255) NULL,
  `COD_CTA_REF`      VARCHAR(60) NULL,
  `CNPJ_EST`         VARCHAR(14) NULL,
  PRIMARY KEY (`Registro0500Id`),
  KEY `IX_REGISTRO0500_0140` (`Registro0140Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO0600` (
  `Registro0600Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0140Id`   INT NULL,
  `DT_ALT`           DATE NULL,
  `COD_CCUS`         VARCHAR(255) NULL,
  `CCUS`             VARCHAR(255) NULL,
  PRIMARY KEY (`Registro0600Id`),
  KEY `IX_REGISTRO0600_0140` (`Registro0140Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block A (EFD Contribuições)
-- ---------------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS `REGISTROA010` (
  `RegistroA010Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `CNPJ`             VARCHAR(14) NULL,
  PRIMARY KEY (`RegistroA010Id`),
  KEY `IX_REGISTROA010_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROA100` (
  `RegistroA100Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroA010Id`   INT NULL,
  `IND_OPER`         SMALLINT NULL,
  `IND_EMIT`         SMALLINT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  `COD_SIT`          VARCHAR(2) NULL,
  `SER`              VARCHAR(20) NULL,
  `SUB`              VARCHAR(20) NULL,
  `NUM_DOC`          VARCHAR(60) NULL,
  `CHV_NFSE`         VARCHAR(60) NULL,
  `DT_DOC`           DATE NULL,
  `DT_EXE_SERV`      DATE NULL,
  `IND_PGTO`         SMALLINT NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_BC_COFINS`     DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `VL_ISS`           DECIMAL(18,4) NULL,
  `VL_DOC`           DECIMAL(18,4) NULL,
  `VL_PIS_RET`       DECIMAL(18,4) NULL,
  `VL_COFINS_RET`    DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroA100Id`),
  KEY `IX_REGISTROA100_A010` (`RegistroA010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROA110` (
  `RegistroA110Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroA100Id`   INT NULL,
  `COD_INF`          INT NULL,
  `TXT_COMPL`        TEXT NULL,
  PRIMARY KEY (`RegistroA110Id`),
  KEY `IX_REGISTROA110_A100` (`RegistroA100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROA120` (
  `RegistroA120Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroA100Id`   INT NULL,
  `VL_TOT_SERV`      DECIMAL(18,4) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `VL_PIS_IMP`       DECIMAL(18,4) NULL,
  `DT_PAG_PIS`       DATE NULL,
  `VL_BC_COFINS`     DECIMAL(18,4) NULL,
  `VL_COFINS_IMP`    DECIMAL(18,4) NULL,
  `DT_PAG_COFINS`    DATE NULL,
  `LOC_EXE_SERV`     SMALLINT NULL,
  PRIMARY KEY (`RegistroA120Id`),
  KEY `IX_REGISTROA120_A100` (`RegistroA100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The item code of an A170 lives in CODIGO_ITEM; COD_ITEM of this table is an integer column.
CREATE TABLE IF NOT EXISTS `REGISTROA170` (
  `RegistroA170Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroA100Id`   INT NULL,
  `NUM_ITEM`         INT NULL,
  `COD_ITEM`         INT NULL,
  `DESCR_COMPL`      VARCHAR(255) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `NAT_BC_CRED`      VARCHAR(2) NULL,
  `IND_ORIG_CRED`    SMALLINT NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `CST_COFINS`       VARCHAR(2) NULL,
  `VL_BC_COFINS`     DECIMAL(18,4) NULL,
  `ALIQ_COFINS`      DECIMAL(18,6) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `COD_CCUS`         VARCHAR(255) NULL,
  `CODIGO_ITEM`      VARCHAR(60) NULL,
  PRIMARY KEY (`RegistroA170Id`),
  KEY `IX_REGISTROA170_A100` (`RegistroA100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block C, documents
-- ---------------------------------------------------------------------------------------------------------------

-- Establishment of block C (EFD Contribuições).
CREATE TABLE IF NOT EXISTS `REGISTROC010` (
  `RegistroC010Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `CNPJ`             VARCHAR(14) NULL,
  `IND_ESCRI`        SMALLINT NULL,
  PRIMARY KEY (`RegistroC010Id`),
  KEY `IX_REGISTROC010_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC100` (
  `RegistroC100Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `RegistroC010Id`   INT NULL,
  `IND_OPER`         SMALLINT NULL,
  `IND_EMIT`         SMALLINT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `COD_SIT`          VARCHAR(2) NULL,
  `SER`              VARCHAR(3) NULL,
  `NUM_DOC`          VARCHAR(9) NULL,
  `CHV_NFE`          VARCHAR(44) NULL,
  `DT_DOC`           DATE NULL,
  `DT_E_S`           DATE NULL,
  `VL_DOC`           DECIMAL(18,4) NULL,
  `IND_PGTO`         SMALLINT NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `VL_ABAT_NT`       DECIMAL(18,4) NULL,
  `VL_MERC`          DECIMAL(18,4) NULL,
  `IND_FRT`          SMALLINT NULL,
  `VL_FRT`           DECIMAL(18,4) NULL,
  `VL_SEG`           DECIMAL(18,4) NULL,
  `VL_OUT_DA`        DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_BC_ICMS_ST`    DECIMAL(18,4) NULL,
  `VL_ICMS_ST`       DECIMAL(18,4) NULL,
  `VL_IPI`           DECIMAL(18,4) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `VL_PIS_ST`        DECIMAL(18,4) NULL,
  `VL_COFINS_ST`     DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC100Id`),
  KEY `IX_REGISTROC100_0000` (`Registro0000Id`),
  KEY `IX_REGISTROC100_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC105` (
  `RegistroC105Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC100Id`   INT NULL,
  `OPER`             SMALLINT NULL,
  `UF`               VARCHAR(2) NULL,
  PRIMARY KEY (`RegistroC105Id`),
  KEY `IX_REGISTROC105_C100` (`RegistroC100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC110` (
  `RegistroC110Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC100Id`   INT NULL,
  `COD_INF`          VARCHAR(6) NULL,
  `TXT_COMPL`        TEXT NULL,
  PRIMARY KEY (`RegistroC110Id`),
  KEY `IX_REGISTROC110_C100` (`RegistroC100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC114` (
  `RegistroC114Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC110Id`   INT NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `ECF_FAB`          VARCHAR(21) NULL,
  `ECF_CX`           VARCHAR(3) NULL,
  `NUM_DOC`          VARCHAR(9) NULL,
  `DT_DOC`           DATE NULL,
  PRIMARY KEY (`RegistroC114Id`),
  KEY `IX_REGISTROC114_C110` (`RegistroC110Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC115` (
  `RegistroC115Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC110Id`   INT NULL,
  `IND_CARGA`        SMALLINT NULL,
  `CNPJ_COL`         VARCHAR(14) NULL,
  `IE_COL`           VARCHAR(20) NULL,
  `CPF_COL`          VARCHAR(11) NULL,
  `COD_MUN_COL`      VARCHAR(7) NULL,
  `CNPJ_ENTG`        VARCHAR(14) NULL,
  `IE_ENTG`          VARCHAR(20) NULL,
  `CPF_ENTG`         VARCHAR(11) NULL,
  `COD_MUN_ENTG`     VARCHAR(7) NULL,
  PRIMARY KEY (`RegistroC115Id`),
  KEY `IX_REGISTROC115_C110` (`RegistroC110Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC116` (
  `RegistroC116Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC110Id`   INT NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `NR_SAT`           VARCHAR(9) NULL,
  `CHV_CFE`          VARCHAR(44) NULL,
  `NUM_CFE`          VARCHAR(9) NULL,
  `DT_DOC`           DATE NULL,
  PRIMARY KEY (`RegistroC116Id`),
  KEY `IX_REGISTROC116_C110` (`RegistroC110Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC120` (
  `RegistroC120Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC100Id`   INT NULL,
  `COD_DOC_IMP`      SMALLINT NULL,
  `NUM_DOC_IMP`      VARCHAR(15) NULL,
  `VL_PIS_IMP`       DECIMAL(18,4) NULL,
  `VL_COFINS_IMP`    DECIMAL(18,4) NULL,
  `NUM_ACDRAW`       VARCHAR(20) NULL,
  PRIMARY KEY (`RegistroC120Id`),
  KEY `IX_REGISTROC120_C100` (`RegistroC100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- No column of its own; kept so its dataset opens and cascades like the others.
CREATE TABLE IF NOT EXISTS `REGISTROC130` (
  `RegistroC130Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC100Id`   INT NULL,
  PRIMARY KEY (`RegistroC130Id`),
  KEY `IX_REGISTROC130_C100` (`RegistroC100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC140` (
  `RegistroC140Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC100Id`   INT NULL,
  `IND_EMIT`         SMALLINT NULL,
  `IND_TIT`          SMALLINT NULL,
  `DESC_TIT`         VARCHAR(255) NULL,
  `NUM_TIT`          VARCHAR(255) NULL,
  `QTD_PARC`         INT NULL,
  `VL_TIT`           DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC140Id`),
  KEY `IX_REGISTROC140_C100` (`RegistroC100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC141` (
  `RegistroC141Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC140Id`   INT NULL,
  `NUM_PARC`         VARCHAR(3) NULL,
  `DT_VCTO`          DATE NULL,
  `VL_PARC`          DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC141Id`),
  KEY `IX_REGISTROC141_C140` (`RegistroC140Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- C178 is held as the three C178_ columns of its item.
CREATE TABLE IF NOT EXISTS `REGISTROC170` (
  `RegistroC170Id`    INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`  INT NULL,
  `RegistroC100Id`    INT NULL,
  `NUM_ITEM`          INT NULL,
  `COD_ITEM`          VARCHAR(60) NULL,
  `DESCR_COMPL`       VARCHAR(255) NULL,
  `QTD`               DECIMAL(18,6) NULL,
  `UNID`              VARCHAR(6) NULL,
  `VL_ITEM`           DECIMAL(18,4) NULL,
  `VL_DESC`           DECIMAL(18,4) NULL,
  `IND_MOV`           SMALLINT NULL,
  `CST_ICMS`          VARCHAR(3) NULL,
  `CFOP`              VARCHAR(4) NULL,
  `COD_NAT`           VARCHAR(10) NULL,
  `VL_BC_ICMS`        DECIMAL(18,4) NULL,
  `ALIQ_ICMS`         DECIMAL(18,6) NULL,
  `VL_ICMS`           DECIMAL(18,4) NULL,
  `VL_BC_ICMS_ST`     DECIMAL(18,4) NULL,
  `ALIQ_ST`           DECIMAL(18,6) NULL,
  `VL_ICMS_ST`        DECIMAL(18,4) NULL,
  `IND_APUR`          SMALLINT NULL,
  `CST_IPI`           VARCHAR(2) NULL,
  `COD_ENQ`           VARCHAR(3) NULL,
  `VL_BC_IPI`         DECIMAL(18,4) NULL,
  `ALIQ_IPI`          DECIMAL(18,6) NULL,
  `VL_IPI`            DECIMAL(18,4) NULL,
  `CST_PIS`           VARCHAR(2) NULL,
  `VL_BC_PIS`         DECIMAL(18,4) NULL,
  `ALIQ_PIS`          DECIMAL(18,6) NULL,
  `QUANT_BC_PIS`      DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`    DECIMAL(18,6) NULL,
  `VL_PIS`            DECIMAL(18,4) NULL,
  `CST_COFINS`        VARCHAR(2) NULL,
  `VL_BC_COFINS`      DECIMAL(18,4) NULL,
  `ALIQ_COFINS`       DECIMAL(18,6) NULL,
  `QUANT_BC_COFINS`   DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT` DECIMAL(18,6) NULL,
  `VL_COFINS`         DECIMAL(18,4) NULL,
  `COD_CTA`           VARCHAR(255) NULL,
  `VL_ABAT_NT`        DECIMAL(18,4) NULL,
  `C178_CL_ENQ`       VARCHAR(5) NULL,
  `C178_VL_UNID`      DECIMAL(18,6) NULL,
  `C178_QUANT_PAD`    DECIMAL(18,6) NULL,
  PRIMARY KEY (`RegistroC170Id`),
  KEY `IX_REGISTROC170_C100` (`RegistroC100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC171` (
  `RegistroC171Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC170Id`   INT NULL,
  `NUM_TANQUE`       VARCHAR(3) NULL,
  `QTDE`             DECIMAL(18,6) NULL,
  PRIMARY KEY (`RegistroC171Id`),
  KEY `IX_REGISTROC171_C170` (`RegistroC170Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC176` (
  `RegistroC176Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC170Id`   INT NULL,
  `COD_MOD_ULT_E`    VARCHAR(2) NULL,
  `NUM_DOC_ULT_E`    VARCHAR(9) NULL,
  `SER_ULT_E`        VARCHAR(3) NULL,
  `DT_ULT_E`         DATE NULL,
  `COD_PART_ULT_E`   VARCHAR(60) NULL,
  `QUANT_ULT_E`      DECIMAL(18,6) NULL,
  `VL_UNIT_ULT_E`    DECIMAL(18,6) NULL,
  `VL_UNIT_BC_ST`    DECIMAL(18,6) NULL,
  PRIMARY KEY (`RegistroC176Id`),
  KEY `IX_REGISTROC176_C170` (`RegistroC170Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Consolidated sales by item (EFD Contribuições).
CREATE TABLE IF NOT EXISTS `REGISTROC180` (
  `RegistroC180Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC010Id`   INT NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `DT_DOC_INI`       DATE NULL,
  `DT_DOC_FIN`       DATE NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `COD_NCM`          VARCHAR(8) NULL,
  `EX_IPI`           VARCHAR(3) NULL,
  `VL_TOT_ITEM`      DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC180Id`),
  KEY `IX_REGISTROC180_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC181` (
  `RegistroC181Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC180Id`   INT NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `QUANT_BC_PIS`     DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`   DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC181Id`),
  KEY `IX_REGISTROC181_C180` (`RegistroC180Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC185` (
  `RegistroC185Id`    INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`  INT NULL,
  `RegistroC180Id`    INT NULL,
  `CST_COFINS`        VARCHAR(2) NULL,
  `CFOP`              VARCHAR(4) NULL,
  `VL_ITEM`           DECIMAL(18,4) NULL,
  `VL_DESC`           DECIMAL(18,4) NULL,
  `VL_BC_COFINS`      DECIMAL(18,4) NULL,
  `ALIQ_COFINS`       DECIMAL(18,6) NULL,
  `QUANT_BC_COFINS`   DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT` DECIMAL(18,6) NULL,
  `VL_COFINS`         DECIMAL(18,4) NULL,
  `COD_CTA`           VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC185Id`),
  KEY `IX_REGISTROC185_C180` (`RegistroC180Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Shared: the analytic record of a document (EFD ICMS/IPI, under C100) and the consolidated purchases
-- by item (EFD Contribuições, under C010).
CREATE TABLE IF NOT EXISTS `REGISTROC190` (
  `RegistroC190Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC100Id`   INT NULL,
  `RegistroC010Id`   INT NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_OPR`           DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_BC_ICMS_ST`    DECIMAL(18,4) NULL,
  `VL_ICMS_ST`       DECIMAL(18,4) NULL,
  `VL_RED_BC`        DECIMAL(18,4) NULL,
  `VL_IPI`           DECIMAL(18,4) NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `DT_REF_INI`       DATE NULL,
  `DT_REF_FIN`       DATE NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `COD_NCM`          VARCHAR(8) NULL,
  `EX_IPI`           VARCHAR(3) NULL,
  `VL_TOT_ITEM`      DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC190Id`),
  KEY `IX_REGISTROC190_C100` (`RegistroC100Id`),
  KEY `IX_REGISTROC190_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Not a register of the file: the IPI of an item whose C170 the file leaves out (the company's own NF-e, written
-- without their items), as the item's C170 would carry it. Block E consolidates E510 from these rows as from the
-- C170, so that generation and "Recalcular SPED" give the same assessment. Its rows go with their C100.
CREATE TABLE IF NOT EXISTS `IPIDOITEM` (
  `IpiDoItemId`      INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC100Id`   INT NULL,
  `NUM_ITEM`         INT NULL,
  `CFOP`             VARCHAR(4) NULL,
  `CST_IPI`          VARCHAR(2) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `VL_BC_IPI`        DECIMAL(18,4) NULL,
  `VL_IPI`           DECIMAL(18,4) NULL,
  PRIMARY KEY (`IpiDoItemId`),
  KEY `IX_IPIDOITEM_C100` (`RegistroC100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC191` (
  `RegistroC191Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC190Id`   INT NULL,
  `CNPJ_CPF_PART`    VARCHAR(14) NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `QUANT_BC_PIS`     DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`   DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC191Id`),
  KEY `IX_REGISTROC191_C190` (`RegistroC190Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC195` (
  `RegistroC195Id`    INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`  INT NULL,
  `RegistroC190Id`    INT NULL,
  `CNPJ_CPF_PART`     VARCHAR(14) NULL,
  `CST_COFINS`        VARCHAR(2) NULL,
  `CFOP`              VARCHAR(4) NULL,
  `VL_ITEM`           DECIMAL(18,4) NULL,
  `VL_DESC`           DECIMAL(18,4) NULL,
  `VL_BC_COFINS`      DECIMAL(18,4) NULL,
  `ALIQ_COFINS`       DECIMAL(18,6) NULL,
  `QUANT_BC_COFINS`   DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT` DECIMAL(18,6) NULL,
  `VL_COFINS`         DECIMAL(18,4) NULL,
  `COD_CTA`           VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC195Id`),
  KEY `IX_REGISTROC195_C190` (`RegistroC190Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC199` (
  `RegistroC199Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC190Id`   INT NULL,
  `COD_DOC_IMP`      SMALLINT NULL,
  `NUM_DOC_IMP`      VARCHAR(15) NULL,
  `VL_PIS_IMP`       DECIMAL(18,4) NULL,
  `VL_COFINS_IMP`    DECIMAL(18,4) NULL,
  `NUM_ACDRAW`       VARCHAR(20) NULL,
  PRIMARY KEY (`RegistroC199Id`),
  KEY `IX_REGISTROC199_C190` (`RegistroC190Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Energy, gas and water bills. NUM_DOC holds the layout's nine digits (six would cut longer bill numbers).
CREATE TABLE IF NOT EXISTS `REGISTROC500` (
  `RegistroC500Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `RegistroC010Id`   INT NULL,
  `IND_OPER`         SMALLINT NULL,
  `IND_EMIT`         SMALLINT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `COD_SIT`          VARCHAR(2) NULL,
  `SER`              VARCHAR(4) NULL,
  `SUB_SER`          VARCHAR(3) NULL,
  `COD_CONS`         VARCHAR(2) NULL,
  `NUM_DOC`          VARCHAR(9) NULL,
  `DT_DOC`           DATE NULL,
  `DT_ENT`           DATE NULL,
  `VL_DOC`           DECIMAL(18,4) NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `VL_FORN`          DECIMAL(18,4) NULL,
  `VL_SERV_NT`       DECIMAL(18,4) NULL,
  `VL_TERC`          DECIMAL(18,4) NULL,
  `VL_DA`            DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_BC_ICMS_ST`    DECIMAL(18,4) NULL,
  `VL_ICMS_ST`       DECIMAL(18,4) NULL,
  `COD_INF`          VARCHAR(6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `TP_LIGACAO`       SMALLINT NULL,
  `COD_GRUPO_TENSAO` VARCHAR(2) NULL,
  PRIMARY KEY (`RegistroC500Id`),
  KEY `IX_REGISTROC500_0000` (`Registro0000Id`),
  KEY `IX_REGISTROC500_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC501` (
  `RegistroC501Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC500Id`   INT NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `NAT_BC_CRED`      VARCHAR(2) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `CFOP`             VARCHAR(4) NULL,
  PRIMARY KEY (`RegistroC501Id`),
  KEY `IX_REGISTROC501_C500` (`RegistroC500Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC505` (
  `RegistroC505Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC500Id`   INT NULL,
  `CST_COFINS`       VARCHAR(2) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `NAT_BC_CRED`      VARCHAR(2) NULL,
  `VL_BC_COFINS`     DECIMAL(18,4) NULL,
  `ALIQ_COFINS`      DECIMAL(18,6) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `CFOP`             VARCHAR(4) NULL,
  PRIMARY KEY (`RegistroC505Id`),
  KEY `IX_REGISTROC505_C500` (`RegistroC500Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- No column of its own; kept so its dataset opens and cascades like the others.
CREATE TABLE IF NOT EXISTS `REGISTROC510` (
  `RegistroC510Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC500Id`   INT NULL,
  PRIMARY KEY (`RegistroC510Id`),
  KEY `IX_REGISTROC510_C500` (`RegistroC500Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC590` (
  `RegistroC590Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC500Id`   INT NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_OPR`           DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_BC_ICMS_ST`    DECIMAL(18,4) NULL,
  `VL_ICMS_ST`       DECIMAL(18,4) NULL,
  `VL_RED_BC`        DECIMAL(18,4) NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  PRIMARY KEY (`RegistroC590Id`),
  KEY `IX_REGISTROC590_C500` (`RegistroC500Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block C, fiscal coupons: the C001 row of a filing is the parent of its coupon registers and of C990
-- ---------------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS `REGISTROC001` (
  `RegistroC001Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `RegistroC010Id`   INT NULL,
  `IND_MOV`          SMALLINT NULL,
  PRIMARY KEY (`RegistroC001Id`),
  KEY `IX_REGISTROC001_0000` (`Registro0000Id`),
  KEY `IX_REGISTROC001_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC400` (
  `RegistroC400Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC001Id`   INT NULL,
  `RegistroC010Id`   INT NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `ECF_MOD`          VARCHAR(20) NULL,
  `ECF_FAB`          VARCHAR(21) NULL,
  `ECF_CX`           INT NULL,
  PRIMARY KEY (`RegistroC400Id`),
  KEY `IX_REGISTROC400_C001` (`RegistroC001Id`),
  KEY `IX_REGISTROC400_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Reduction Z: the counters are decimal like the totals.
CREATE TABLE IF NOT EXISTS `REGISTROC405` (
  `RegistroC405Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC400Id`   INT NULL,
  `DT_DOC`           DATE NULL,
  `CRO`              DECIMAL(18,6) NULL,
  `CRZ`              DECIMAL(18,6) NULL,
  `NUM_COO_FIN`      DECIMAL(18,6) NULL,
  `GT_FIN`           DECIMAL(18,4) NULL,
  `VL_BRT`           DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC405Id`),
  KEY `IX_REGISTROC405_C400` (`RegistroC400Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC410` (
  `RegistroC410Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC405Id`   INT NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC410Id`),
  KEY `IX_REGISTROC410_C405` (`RegistroC405Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC420` (
  `RegistroC420Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC405Id`   INT NULL,
  `COD_TOT_PAR`      VARCHAR(7) NULL,
  `VLR_ACUM_TOT`     DECIMAL(18,4) NULL,
  `NR_TOT`           INT NULL,
  `DESCR_NR_TOT`     VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC420Id`),
  KEY `IX_REGISTROC420_C405` (`RegistroC405Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC425` (
  `RegistroC425Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC420Id`   INT NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `QTD`              DECIMAL(18,6) NULL,
  `UNID`             VARCHAR(6) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC425Id`),
  KEY `IX_REGISTROC425_C420` (`RegistroC420Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC460` (
  `RegistroC460Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC405Id`   INT NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `COD_SIT`          INT NULL,
  `NUM_DOC`          INT NULL,
  `DT_DOC`           DATE NULL,
  `VL_DOC`           DECIMAL(18,4) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `CPF_CNPJ`         VARCHAR(14) NULL,
  `NOM_ADQ`          VARCHAR(60) NULL,
  PRIMARY KEY (`RegistroC460Id`),
  KEY `IX_REGISTROC460_C405` (`RegistroC405Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC470` (
  `RegistroC470Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC460Id`   INT NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `QTD`              DECIMAL(18,6) NULL,
  `QTD_CANC`         DECIMAL(18,6) NULL,
  `UNID`             VARCHAR(6) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC470Id`),
  KEY `IX_REGISTROC470_C460` (`RegistroC460Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- PIS and COFINS of a reduction Z by item (EFD Contribuições, under C405).
CREATE TABLE IF NOT EXISTS `REGISTROC481` (
  `RegistroC481Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC405Id`   INT NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `QUANT_BC_PIS`     DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`   DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC481Id`),
  KEY `IX_REGISTROC481_C405` (`RegistroC405Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC485` (
  `RegistroC485Id`    INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`  INT NULL,
  `RegistroC405Id`    INT NULL,
  `CST_COFINS`        VARCHAR(2) NULL,
  `VL_ITEM`           DECIMAL(18,4) NULL,
  `VL_BC_COFINS`      DECIMAL(18,4) NULL,
  `ALIQ_COFINS`       DECIMAL(18,6) NULL,
  `QUANT_BC_COFINS`   DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT` DECIMAL(18,6) NULL,
  `VL_COFINS`         DECIMAL(18,4) NULL,
  `COD_ITEM`          VARCHAR(60) NULL,
  `COD_CTA`           VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC485Id`),
  KEY `IX_REGISTROC485_C405` (`RegistroC405Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Shared: under C405 in EFD ICMS/IPI, under C001 (and C010) in EFD Contribuições.
CREATE TABLE IF NOT EXISTS `REGISTROC490` (
  `RegistroC490Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC405Id`   INT NULL,
  `RegistroC001Id`   INT NULL,
  `RegistroC010Id`   INT NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_OPR`           DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `DT_DOC_INI`       DATE NULL,
  `DT_DOC_FIN`       DATE NULL,
  PRIMARY KEY (`RegistroC490Id`),
  KEY `IX_REGISTROC490_C405` (`RegistroC405Id`),
  KEY `IX_REGISTROC490_C001` (`RegistroC001Id`),
  KEY `IX_REGISTROC490_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC491` (
  `RegistroC491Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC490Id`   INT NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `QUANT_BC_PIS`     DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`   DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC491Id`),
  KEY `IX_REGISTROC491_C490` (`RegistroC490Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC495` (
  `RegistroC495Id`    INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`  INT NULL,
  `RegistroC490Id`    INT NULL,
  `COD_ITEM`          VARCHAR(60) NULL,
  `CST_COFINS`        VARCHAR(2) NULL,
  `CFOP`              VARCHAR(4) NULL,
  `VL_ITEM`           DECIMAL(18,4) NULL,
  `VL_BC_COFINS`      DECIMAL(18,4) NULL,
  `ALIQ_COFINS`       DECIMAL(18,6) NULL,
  `QUANT_BC_COFINS`   DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT` DECIMAL(18,6) NULL,
  `VL_COFINS`         DECIMAL(18,4) NULL,
  `COD_CTA`           VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC495Id`),
  KEY `IX_REGISTROC495_C490` (`RegistroC490Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Not a register of the file: the reductions Z (printer, CRZ, day) whose values an ECF import added to a
-- consolidation (C490 of EFD Contribuições, which names no reduction Z), with the sum of the item values it added
-- (VL_ITEM of the C491), so that one brought again is not counted twice and a deletion of the C490 can tell what
-- goes. Its rows go with their C490.
CREATE TABLE IF NOT EXISTS `REDUCAOZIMPORTADA` (
  `ReducaoZImportadaId` INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`    INT NULL,
  `RegistroC490Id`      INT NULL,
  `ECF_FAB`             VARCHAR(21) NULL,
  `CRZ`                 DECIMAL(18,6) NULL,
  `DT_DOC`              DATE NULL,
  `VL_ITEM`             DECIMAL(18,4) NULL,
  PRIMARY KEY (`ReducaoZImportadaId`),
  KEY `IX_REDUCAOZIMPORTADA_C490` (`RegistroC490Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Not a register of the file: the printers (their serial number, the ECF_FAB of C400 and of the printers' own
-- files) and days whose fiscal-printer coupons the EFD Contribuições generation took from the ERP, under the row
-- they went into (the day's C405 of the individual form, the till's C490 of the consolidated form, which names no
-- printer), with the sum of their item values (VL_ITEM of the C481 or C491): an ECF import of those printers'
-- files does not count those days again, and a deletion of the row can tell what goes. Its rows go with their
-- C405 or C490.
CREATE TABLE IF NOT EXISTS `CUPOMECFGERADO` (
  `CupomECFGeradoId` INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC405Id`   INT NULL,
  `RegistroC490Id`   INT NULL,
  `ECF_FAB`          VARCHAR(21) NULL,
  `DT_DOC`           DATE NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  PRIMARY KEY (`CupomECFGeradoId`),
  KEY `IX_CUPOMECFGERADO_C405` (`RegistroC405Id`),
  KEY `IX_CUPOMECFGERADO_C490` (`RegistroC490Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC990` (
  `RegistroC990Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC001Id`   INT NULL,
  `QTD_LIN_C`        INT NULL,
  PRIMARY KEY (`RegistroC990Id`),
  KEY `IX_REGISTROC990_C001` (`RegistroC001Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block C, CF-e SAT
-- ---------------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS `REGISTROC800` (
  `RegistroC800Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `RegistroC010Id`   INT NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `COD_SIT`          VARCHAR(2) NULL,
  `NUM_CFE`          INT NULL,
  `DT_DOC`           DATE NULL,
  `VL_CFE`           DECIMAL(18,4) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `CNPJ_CPF`         VARCHAR(14) NULL,
  `NR_SAT`           INT NULL,
  `CHV_CFE`          VARCHAR(44) NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `VL_MERC`          DECIMAL(18,4) NULL,
  `VL_OUT_DA`        DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_PIS_ST`        DECIMAL(18,4) NULL,
  `VL_COFINS_ST`     DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroC800Id`),
  KEY `IX_REGISTROC800_0000` (`Registro0000Id`),
  KEY `IX_REGISTROC800_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC810` (
  `RegistroC810Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC800Id`   INT NULL,
  `CFOP`             VARCHAR(4) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `CST_COFINS`       VARCHAR(2) NULL,
  `VL_BC_COFINS`     DECIMAL(18,4) NULL,
  `ALIQ_COFINS`      DECIMAL(18,6) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC810Id`),
  KEY `IX_REGISTROC810_C800` (`RegistroC800Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC820` (
  `RegistroC820Id`    INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`  INT NULL,
  `RegistroC800Id`    INT NULL,
  `CFOP`              VARCHAR(4) NULL,
  `VL_ITEM`           DECIMAL(18,4) NULL,
  `COD_ITEM`          VARCHAR(60) NULL,
  `CST_PIS`           VARCHAR(2) NULL,
  `QUANT_BC_PIS`      DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`    DECIMAL(18,6) NULL,
  `VL_PIS`            DECIMAL(18,4) NULL,
  `CST_COFINS`        VARCHAR(2) NULL,
  `QUANT_BC_COFINS`   DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT` DECIMAL(18,6) NULL,
  `VL_COFINS`         DECIMAL(18,4) NULL,
  `COD_CTA`           VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC820Id`),
  KEY `IX_REGISTROC820_C800` (`RegistroC800Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC850` (
  `RegistroC850Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC800Id`   INT NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_OPR`           DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  PRIMARY KEY (`RegistroC850Id`),
  KEY `IX_REGISTROC850_C800` (`RegistroC800Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC860` (
  `RegistroC860Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `RegistroC010Id`   INT NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `NR_SAT`           VARCHAR(9) NULL,
  `DT_DOC`           DATE NULL,
  `DOC_INI`          VARCHAR(9) NULL,
  `DOC_FIM`          VARCHAR(9) NULL,
  PRIMARY KEY (`RegistroC860Id`),
  KEY `IX_REGISTROC860_0000` (`Registro0000Id`),
  KEY `IX_REGISTROC860_C010` (`RegistroC010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC870` (
  `RegistroC870Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC860Id`   INT NULL,
  `CFOP`             VARCHAR(4) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `CST_COFINS`       VARCHAR(2) NULL,
  `VL_BC_COFINS`     DECIMAL(18,4) NULL,
  `ALIQ_COFINS`      DECIMAL(18,6) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC870Id`),
  KEY `IX_REGISTROC870_C860` (`RegistroC860Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC880` (
  `RegistroC880Id`    INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`  INT NULL,
  `RegistroC860Id`    INT NULL,
  `COD_ITEM`          VARCHAR(60) NULL,
  `CFOP`              VARCHAR(4) NULL,
  `VL_ITEM`           DECIMAL(18,4) NULL,
  `CST_PIS`           VARCHAR(2) NULL,
  `QUANT_BC_PIS`      DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`    DECIMAL(18,6) NULL,
  `VL_PIS`            DECIMAL(18,4) NULL,
  `CST_COFINS`        VARCHAR(2) NULL,
  `QUANT_BC_COFINS`   DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT` DECIMAL(18,6) NULL,
  `VL_COFINS`         DECIMAL(18,4) NULL,
  `COD_CTA`           VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroC880Id`),
  KEY `IX_REGISTROC880_C860` (`RegistroC860Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROC890` (
  `RegistroC890Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroC860Id`   INT NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_OPR`           DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  PRIMARY KEY (`RegistroC890Id`),
  KEY `IX_REGISTROC890_C860` (`RegistroC860Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block D (EFD ICMS/IPI)
-- ---------------------------------------------------------------------------------------------------------------

-- TP_CT-e holds a hyphen and must be quoted wherever it is named.
CREATE TABLE IF NOT EXISTS `REGISTROD100` (
  `RegistroD100Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `IND_OPER`         SMALLINT NULL,
  `IND_EMIT`         SMALLINT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `COD_SIT`          SMALLINT NULL,
  `SER`              VARCHAR(4) NULL,
  `SUB`              VARCHAR(3) NULL,
  `NUM_DOC`          VARCHAR(9) NULL,
  `CHV_CTE`          VARCHAR(44) NULL,
  `DT_DOC`           DATE NULL,
  `DT_A_P`           DATE NULL,
  `TP_CT-e`          SMALLINT NULL,
  `CHV_CTE_REF`      VARCHAR(44) NULL,
  `VL_DOC`           DECIMAL(18,4) NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `IND_FRT`          SMALLINT NULL,
  `VL_SERV`          DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_NT`            DECIMAL(18,4) NULL,
  `COD_INF`          VARCHAR(6) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroD100Id`),
  KEY `IX_REGISTROD100_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROD190` (
  `RegistroD190Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroD100Id`   INT NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_OPR`           DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_RED_BC`        DECIMAL(18,4) NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  PRIMARY KEY (`RegistroD190Id`),
  KEY `IX_REGISTROD190_D100` (`RegistroD100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROD195` (
  `RegistroD195Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroD100Id`   INT NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  `TXT_COMPL`        TEXT NULL,
  PRIMARY KEY (`RegistroD195Id`),
  KEY `IX_REGISTROD195_D100` (`RegistroD100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROD197` (
  `RegistroD197Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroD195Id`   INT NULL,
  `COD_AJ`           VARCHAR(10) NULL,
  `DESCR_COMPL_AJ`   TEXT NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_OUTROS`        DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroD197Id`),
  KEY `IX_REGISTROD197_D195` (`RegistroD195Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROD500` (
  `RegistroD500Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `IND_OPER`         SMALLINT NULL,
  `IND_EMIT`         SMALLINT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  `COD_MOD`          VARCHAR(2) NULL,
  `COD_SIT`          SMALLINT NULL,
  `SER`              VARCHAR(4) NULL,
  `SUB`              INT NULL,
  `NUM_DOC`          INT NULL,
  `DT_DOC`           DATE NULL,
  `DT_A_P`           DATE NULL,
  `VL_DOC`           DECIMAL(18,4) NULL,
  `VL_DESC`          DECIMAL(18,4) NULL,
  `VL_SERV`          DECIMAL(18,4) NULL,
  `VL_SERV_NT`       DECIMAL(18,4) NULL,
  `VL_TERC`          DECIMAL(18,4) NULL,
  `VL_DA`            DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `COD_INF`          VARCHAR(6) NULL,
  `VL_PIS`           DECIMAL(18,4) NULL,
  `VL_COFINS`        DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `TP_ASSINANTE`     SMALLINT NULL,
  `VL_NT`            DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroD500Id`),
  KEY `IX_REGISTROD500_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROD590` (
  `RegistroD590Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroD500Id`   INT NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `CFOP`             VARCHAR(4) NULL,
  `ALIQ_ICMS`        DECIMAL(18,6) NULL,
  `VL_OPR`           DECIMAL(18,4) NULL,
  `VL_BC_ICMS`       DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  `VL_BC_ICMS_UF`    DECIMAL(18,4) NULL,
  `VL_ICMS_UF`       DECIMAL(18,4) NULL,
  `VL_RED_BC`        DECIMAL(18,4) NULL,
  `COD_OBS`          VARCHAR(6) NULL,
  PRIMARY KEY (`RegistroD590Id`),
  KEY `IX_REGISTROD590_D500` (`RegistroD500Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block E (EFD ICMS/IPI): E110, E210 and E520 are columns of their parent's row
-- ---------------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS `REGISTROE100` (
  `RegistroE100Id`            INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`          INT NULL,
  `Registro0000Id`            INT NULL,
  `DT_INI`                    DATE NULL,
  `DT_FIN`                    DATE NULL,
  `VL_TOT_DEBITOS`            DECIMAL(18,4) NULL,
  `VL_AJ_DEBITOS`             DECIMAL(18,4) NULL,
  `VL_TOT_AJ_DEBITOS`         DECIMAL(18,4) NULL,
  `VL_ESTORNOS_CRED`          DECIMAL(18,4) NULL,
  `VL_TOT_CREDITOS`           DECIMAL(18,4) NULL,
  `VL_AJ_CREDITOS`            DECIMAL(18,4) NULL,
  `VL_TOT_AJ_CREDITOS`        DECIMAL(18,4) NULL,
  `VL_ESTORNOS_DEB`           DECIMAL(18,4) NULL,
  `VL_SLD_CREDOR_ANT`         DECIMAL(18,4) NULL,
  `VL_SLD_APURADO`            DECIMAL(18,4) NULL,
  `VL_TOT_DED`                DECIMAL(18,4) NULL,
  `VL_ICMS_RECOLHER`          DECIMAL(18,4) NULL,
  `VL_SLD_CREDOR_TRANSPORTAR` DECIMAL(18,4) NULL,
  `DEB_ESP`                   DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroE100Id`),
  KEY `IX_REGISTROE100_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- COD_OR here holds the position of the obligation code in the editor's list.
CREATE TABLE IF NOT EXISTS `REGISTROE116` (
  `RegistroE116Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroE100Id`   INT NULL,
  `COD_OR`           VARCHAR(3) NULL,
  `VL_OR`            DECIMAL(18,4) NULL,
  `DT_VCTO`          DATE NULL,
  `COD_REC`          VARCHAR(255) NULL,
  `NUM_PROC`         VARCHAR(60) NULL,
  `IND_PROC`         SMALLINT NULL,
  `PROC`             VARCHAR(255) NULL,
  `TXT_COMPL`        TEXT NULL,
  `MES_REF`          VARCHAR(6) NULL,
  PRIMARY KEY (`RegistroE116Id`),
  KEY `IX_REGISTROE116_E100` (`RegistroE100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROE200` (
  `RegistroE200Id`            INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`          INT NULL,
  `Registro0000Id`            INT NULL,
  `UF`                        VARCHAR(2) NULL,
  `DT_INI`                    DATE NULL,
  `DT_FIN`                    DATE NULL,
  `IND_MOV_ST`                SMALLINT NULL,
  `VL_SLD_CRED_ANT_ST`        DECIMAL(18,4) NULL,
  `VL_DEVOL_ST`               DECIMAL(18,4) NULL,
  `VL_RESSARC_ST`             DECIMAL(18,4) NULL,
  `VL_OUT_CRED_ST`            DECIMAL(18,4) NULL,
  `VL_AJ_CREDITOS_ST`         DECIMAL(18,4) NULL,
  `VL_RETENCAO_ST`            DECIMAL(18,4) NULL,
  `VL_OUT_DEB_ST`             DECIMAL(18,4) NULL,
  `VL_AJ_DEBITOS_ST`          DECIMAL(18,4) NULL,
  `VL_SLD_DEV_ANT_ST`         DECIMAL(18,4) NULL,
  `VL_DEDUCOES_ST`            DECIMAL(18,4) NULL,
  `VL_ICMS_RECOL_ST`          DECIMAL(18,4) NULL,
  `VL_SLD_CRED_ST_TRANSPORTA` DECIMAL(18,4) NULL,
  `DEB_ESP_ST`                DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroE200Id`),
  KEY `IX_REGISTROE200_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROE250` (
  `RegistroE250Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroE200Id`   INT NULL,
  `COD_OR`           VARCHAR(3) NULL,
  `VL_OR`            DECIMAL(18,4) NULL,
  `DT_VCTO`          DATE NULL,
  `COD_REC`          VARCHAR(255) NULL,
  `NUM_PROC`         VARCHAR(60) NULL,
  `IND_PROC`         SMALLINT NULL,
  `PROC`             VARCHAR(255) NULL,
  `TXT_COMPL`        TEXT NULL,
  `MES_REF`          VARCHAR(6) NULL,
  PRIMARY KEY (`RegistroE250Id`),
  KEY `IX_REGISTROE250_E200` (`RegistroE200Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROE500` (
  `RegistroE500Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `IND_APUR`         INT NULL,
  `DT_INI`           DATE NULL,
  `DT_FIN`           DATE NULL,
  `VL_SD_ANT_IPI`    DECIMAL(18,4) NULL,
  `VL_DEB_IPI`       DECIMAL(18,4) NULL,
  `VL_CRED_IPI`      DECIMAL(18,4) NULL,
  `VL_OD_IPI`        DECIMAL(18,4) NULL,
  `VL_OC_IPI`        DECIMAL(18,4) NULL,
  `VL_SC_IPI`        DECIMAL(18,4) NULL,
  `VL_SD_IPI`        DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroE500Id`),
  KEY `IX_REGISTROE500_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROE510` (
  `RegistroE510Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroE500Id`   INT NULL,
  `CFOP`             VARCHAR(4) NULL,
  `CST_IPI`          VARCHAR(2) NULL,
  `VL_CONT_IPI`      DECIMAL(18,4) NULL,
  `VL_BC_IPI`        DECIMAL(18,4) NULL,
  `VL_IPI`           DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroE510Id`),
  KEY `IX_REGISTROE510_E500` (`RegistroE500Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block H (EFD ICMS/IPI)
-- ---------------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS `REGISTROH005` (
  `RegistroH005Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `DT_INV`           DATE NULL,
  `VL_INV`           DECIMAL(18,4) NULL,
  `MOT_INV`          VARCHAR(2) NULL,
  PRIMARY KEY (`RegistroH005Id`),
  KEY `IX_REGISTROH005_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROH010` (
  `RegistroH010Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroH005Id`   INT NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `UNID`             VARCHAR(6) NULL,
  `QTD`              DECIMAL(18,6) NULL,
  `VL_UNIT`          DECIMAL(18,6) NULL,
  `VL_ITEM`          DECIMAL(18,4) NULL,
  `IND_PROP`         SMALLINT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  `TXT_COMPL`        TEXT NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `VL_ITEM_IR`       DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroH010Id`),
  KEY `IX_REGISTROH010_H005` (`RegistroH005Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROH020` (
  `RegistroH020Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroH010Id`   INT NULL,
  `CST_ICMS`         VARCHAR(3) NULL,
  `BC_ICMS`          DECIMAL(18,4) NULL,
  `VL_ICMS`          DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroH020Id`),
  KEY `IX_REGISTROH020_H010` (`RegistroH010Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block K (EFD ICMS/IPI): descriptive column names, except in K280
-- ---------------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS `REGISTROK100` (
  `RegistroK100Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `DataInicial`      DATE NULL,
  `DataFinal`        DATE NULL,
  PRIMARY KEY (`RegistroK100Id`),
  KEY `IX_REGISTROK100_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROK200` (
  `RegistroK200Id`     INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`   INT NULL,
  `RegistroK100Id`     INT NULL,
  `DataEstoqueFinal`   DATE NULL,
  `CodigoItem`         VARCHAR(60) NULL,
  `Quantidade`         DECIMAL(18,6) NULL,
  `TipoEstoque`        SMALLINT NULL,
  `CodigoParticipante` VARCHAR(60) NULL,
  PRIMARY KEY (`RegistroK200Id`),
  KEY `IX_REGISTROK200_K100` (`RegistroK100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROK220` (
  `RegistroK220Id`        INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`      INT NULL,
  `RegistroK100Id`        INT NULL,
  `DataMovimentoInterna`  DATE NULL,
  `CodigoItemOrigem`      VARCHAR(60) NULL,
  `CodigoItemDestino`     VARCHAR(60) NULL,
  `QuantidadeMovimentada` DECIMAL(18,6) NULL,
  PRIMARY KEY (`RegistroK220Id`),
  KEY `IX_REGISTROK220_K100` (`RegistroK100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROK230` (
  `RegistroK230Id`      INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`    INT NULL,
  `RegistroK100Id`      INT NULL,
  `DataInicioProducao`  DATE NULL,
  `DataFinalProducao`   DATE NULL,
  `CodigoOrdemProducao` VARCHAR(30) NULL,
  `CodigoItem`          VARCHAR(60) NULL,
  `QuantidadeAcabada`   DECIMAL(18,6) NULL,
  PRIMARY KEY (`RegistroK230Id`),
  KEY `IX_REGISTROK230_K100` (`RegistroK100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROK235` (
  `RegistroK235Id`          INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`        INT NULL,
  `RegistroK230Id`          INT NULL,
  `DataSaida`               DATE NULL,
  `CodigoItem`              VARCHAR(60) NULL,
  `Quantidade`              DECIMAL(18,6) NULL,
  `CodigoInsumoSubstituido` VARCHAR(60) NULL,
  PRIMARY KEY (`RegistroK235Id`),
  KEY `IX_REGISTROK235_K230` (`RegistroK230Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROK250` (
  `RegistroK250Id`       INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`     INT NULL,
  `RegistroK100Id`       INT NULL,
  `DataProducaoTerceiro` DATE NULL,
  `CodigoItem`           VARCHAR(60) NULL,
  `QuantidadeProduzida`  DECIMAL(18,6) NULL,
  PRIMARY KEY (`RegistroK250Id`),
  KEY `IX_REGISTROK250_K100` (`RegistroK100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROK255` (
  `RegistroK255Id`          INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`        INT NULL,
  `RegistroK250Id`          INT NULL,
  `DataConsumo`             DATE NULL,
  `CodigoItem`              VARCHAR(60) NULL,
  `Quantidade`              DECIMAL(18,6) NULL,
  `CodigoInsumoSubstituido` VARCHAR(60) NULL,
  PRIMARY KEY (`RegistroK255Id`),
  KEY `IX_REGISTROK255_K250` (`RegistroK250Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROK280` (
  `RegistroK280Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroK100Id`   INT NULL,
  `DT_EST`           DATE NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `QTD_COR_POS`      DECIMAL(18,6) NULL,
  `QTD_COR_NEG`      DECIMAL(18,6) NULL,
  `IND_EST`          SMALLINT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  PRIMARY KEY (`RegistroK280Id`),
  KEY `IX_REGISTROK280_K100` (`RegistroK100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block 1 (EFD ICMS/IPI)
-- ---------------------------------------------------------------------------------------------------------------

-- The indicators of 1010 hold the text "S" or "N".
CREATE TABLE IF NOT EXISTS `REGISTRO1010` (
  `Registro1010Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `IND_EXP`          VARCHAR(1) NULL,
  `IND_CCRF`         VARCHAR(1) NULL,
  `IND_COMB`         VARCHAR(1) NULL,
  `IND_USINA`        VARCHAR(1) NULL,
  `IND_VA`           VARCHAR(1) NULL,
  `IND_EE`           VARCHAR(1) NULL,
  `IND_CART`         VARCHAR(1) NULL,
  `IND_FORM`         VARCHAR(1) NULL,
  `IND_AER`          VARCHAR(1) NULL,
  `IND_GIAF1`        VARCHAR(1) NULL,
  `IND_GIAF3`        VARCHAR(1) NULL,
  `IND_GIAF4`        VARCHAR(1) NULL,
  PRIMARY KEY (`Registro1010Id`),
  KEY `IX_REGISTRO1010_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO1300` (
  `Registro1300Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `DT_FECH`          DATE NULL,
  `ESTQ_ABERT`       DECIMAL(18,6) NULL,
  `VOL_ENTR`         DECIMAL(18,6) NULL,
  `VOL_DISP`         DECIMAL(18,6) NULL,
  `VOL_SAIDAS`       DECIMAL(18,6) NULL,
  `ESTQ_ESCR`        DECIMAL(18,6) NULL,
  `VAL_AJ_PERDA`     DECIMAL(18,6) NULL,
  `VAL_AJ_GANHO`     DECIMAL(18,6) NULL,
  `FECH_FISICO`      DECIMAL(18,6) NULL,
  PRIMARY KEY (`Registro1300Id`),
  KEY `IX_REGISTRO1300_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO1310` (
  `Registro1310Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro1300Id`   INT NULL,
  `NUM_TANQUE`       VARCHAR(3) NULL,
  `ESTQ_ABERT`       DECIMAL(18,6) NULL,
  `VOL_ENTR`         DECIMAL(18,6) NULL,
  `VOL_DISP`         DECIMAL(18,6) NULL,
  `VOL_SAIDAS`       DECIMAL(18,6) NULL,
  `ESTQ_ESCR`        DECIMAL(18,6) NULL,
  `VAL_AJ_PERDA`     DECIMAL(18,6) NULL,
  `VAL_AJ_GANHO`     DECIMAL(18,6) NULL,
  `FECH_FISICO`      DECIMAL(18,6) NULL,
  `CAP_TANQUE`       INT NULL,
  PRIMARY KEY (`Registro1310Id`),
  KEY `IX_REGISTRO1310_1300` (`Registro1300Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO1320` (
  `Registro1320Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro1310Id`   INT NULL,
  `NUM_BICO`         VARCHAR(10) NULL,
  `NR_INTERV`        VARCHAR(255) NULL,
  `MOT_INTERV`       VARCHAR(50) NULL,
  `NOM_INTERV`       VARCHAR(30) NULL,
  `CNPJ_INTERV`      VARCHAR(14) NULL,
  `CPF_INTERV`       VARCHAR(11) NULL,
  `VAL_FECHA`        DECIMAL(18,6) NULL,
  `VAL_ABERT`        DECIMAL(18,6) NULL,
  `VOL_AFERI`        DECIMAL(18,6) NULL,
  `VOL_VENDAS`       DECIMAL(18,6) NULL,
  PRIMARY KEY (`Registro1320Id`),
  KEY `IX_REGISTRO1320_1310` (`Registro1310Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO1350` (
  `Registro1350Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `SERIE`            VARCHAR(255) NULL,
  `FABRICANTE`       VARCHAR(60) NULL,
  `MODELO`           VARCHAR(255) NULL,
  `TIPO_MEDICAO`     SMALLINT NULL,
  PRIMARY KEY (`Registro1350Id`),
  KEY `IX_REGISTRO1350_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO1360` (
  `Registro1360Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro1350Id`   INT NULL,
  `NUM_LACRE`        VARCHAR(20) NULL,
  `DT_APLICACAO`     DATE NULL,
  PRIMARY KEY (`Registro1360Id`),
  KEY `IX_REGISTRO1360_1350` (`Registro1350Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO1370` (
  `Registro1370Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro1350Id`   INT NULL,
  `NUM_BICO`         VARCHAR(10) NULL,
  `COD_ITEM`         VARCHAR(60) NULL,
  `NUM_TANQUE`       VARCHAR(3) NULL,
  PRIMARY KEY (`Registro1370Id`),
  KEY `IX_REGISTRO1370_1350` (`Registro1350Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTRO1600` (
  `Registro1600Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `COD_PART`         VARCHAR(60) NULL,
  `TOT_CREDITO`      DECIMAL(18,4) NULL,
  `TOT_DEBITO`       DECIMAL(18,4) NULL,
  PRIMARY KEY (`Registro1600Id`),
  KEY `IX_REGISTRO1600_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Block M (EFD Contribuições)
-- ---------------------------------------------------------------------------------------------------------------

-- PIS credits. VL_CRED_DIF is the deferred-credit field (its COFINS twin in M500 is VL_CRED_DIFER).
CREATE TABLE IF NOT EXISTS `REGISTROM100` (
  `RegistroM100Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `COD_CRED`         VARCHAR(3) NULL,
  `IND_CRED_ORI`     SMALLINT NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `ALIQ_PIS`         DECIMAL(18,6) NULL,
  `QUANT_BC_PIS`     DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`   DECIMAL(18,6) NULL,
  `VL_CRED`          DECIMAL(18,4) NULL,
  `VL_AJUS_ACRES`    DECIMAL(18,4) NULL,
  `VL_AJUS_REDUC`    DECIMAL(18,4) NULL,
  `VL_CRED_DIF`      DECIMAL(18,4) NULL,
  `VL_CRED_DISP`     DECIMAL(18,4) NULL,
  `IND_DESC_CRED`    SMALLINT NULL,
  `VL_CRED_DESC`     DECIMAL(18,4) NULL,
  `SLD_CRED`         DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroM100Id`),
  KEY `IX_REGISTROM100_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROM105` (
  `RegistroM105Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroM100Id`   INT NULL,
  `NAT_BC_CRED`      VARCHAR(2) NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `VL_BC_PIS_TOT`    DECIMAL(18,4) NULL,
  `VL_BC_PIS_CUM`    DECIMAL(18,4) NULL,
  `VL_BC_PIS_NC`     DECIMAL(18,4) NULL,
  `VL_BC_PIS`        DECIMAL(18,4) NULL,
  `QUANT_BC_PIS_TOT` DECIMAL(18,6) NULL,
  `QUANT_BC_PIS`     DECIMAL(18,6) NULL,
  `DESC_CRED`        VARCHAR(60) NULL,
  PRIMARY KEY (`RegistroM105Id`),
  KEY `IX_REGISTROM105_M100` (`RegistroM100Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROM200` (
  `RegistroM200Id`       INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`     INT NULL,
  `Registro0000Id`       INT NULL,
  `VL_TOT_CONT_NC_PER`   DECIMAL(18,4) NULL,
  `VL_TOT_CRED_DESC`     DECIMAL(18,4) NULL,
  `VL_TOT_CRED_DESC_ANT` DECIMAL(18,4) NULL,
  `VL_TOT_CONT_NC_DEV`   DECIMAL(18,4) NULL,
  `VL_RET_NC`            DECIMAL(18,4) NULL,
  `VL_OUT_DED_NC`        DECIMAL(18,4) NULL,
  `VL_CONT_NC_REC`       DECIMAL(18,4) NULL,
  `VL_TOT_CONT_CUM_PER`  DECIMAL(18,4) NULL,
  `VL_RET_CUM`           DECIMAL(18,4) NULL,
  `VL_OUT_DED_CUM`       DECIMAL(18,4) NULL,
  `VL_CONT_CUM_REC`      DECIMAL(18,4) NULL,
  `VL_TOT_CONT_REC`      DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroM200Id`),
  KEY `IX_REGISTROM200_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- M211 (cooperatives) is held as the R211/R2 columns of its M210 row.
CREATE TABLE IF NOT EXISTS `REGISTROM210` (
  `RegistroM210Id`            INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`          INT NULL,
  `RegistroM200Id`            INT NULL,
  `COD_CONT`                  VARCHAR(2) NULL,
  `VL_REC_BRT`                DECIMAL(18,4) NULL,
  `VL_BC_CONT`                DECIMAL(18,4) NULL,
  `ALIQ_PIS`                  DECIMAL(18,6) NULL,
  `QUANT_BC_PIS`              DECIMAL(18,6) NULL,
  `ALIQ_PIS_QUANT`            DECIMAL(18,6) NULL,
  `VL_CONT_APUR`              DECIMAL(18,4) NULL,
  `VL_AJUS_ACRES`             DECIMAL(18,4) NULL,
  `VL_AJUS_REDUC`             DECIMAL(18,4) NULL,
  `VL_CONT_DIFER`             DECIMAL(18,4) NULL,
  `VL_CONT_DIFER_ANT`         DECIMAL(18,4) NULL,
  `VL_CONT_PER`               DECIMAL(18,4) NULL,
  `R211IND_TIP_COOP`          VARCHAR(2) NULL,
  `R2VL_BC_CONT_ANT_EXC_COOP` DECIMAL(18,4) NULL,
  `R211VL_EXC_COOP_GER`       DECIMAL(18,4) NULL,
  `R211VL_EXC_ESP_COOP`       DECIMAL(18,4) NULL,
  `R211VL_BC_CONT`            DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroM210Id`),
  KEY `IX_REGISTROM210_M200` (`RegistroM200Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROM400` (
  `RegistroM400Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `CST_PIS`          VARCHAR(2) NULL,
  `VL_TOT_REC`       DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `DESC_COMPL`       VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroM400Id`),
  KEY `IX_REGISTROM400_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROM410` (
  `RegistroM410Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroM400Id`   INT NULL,
  `NAT_REC`          VARCHAR(3) NULL,
  `VL_REC`           DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `DESC_COMPL`       VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroM410Id`),
  KEY `IX_REGISTROM410_M400` (`RegistroM400Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- COFINS credits.
CREATE TABLE IF NOT EXISTS `REGISTROM500` (
  `RegistroM500Id`    INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`  INT NULL,
  `Registro0000Id`    INT NULL,
  `COD_CRED`          VARCHAR(3) NULL,
  `IND_CRED_ORI`      SMALLINT NULL,
  `VL_BC_COFINS`      DECIMAL(18,4) NULL,
  `ALIQ_COFINS`       DECIMAL(18,6) NULL,
  `QUANT_BC_COFINS`   DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT` DECIMAL(18,6) NULL,
  `VL_CRED`           DECIMAL(18,4) NULL,
  `VL_AJUS_ACRES`     DECIMAL(18,4) NULL,
  `VL_AJUS_REDUC`     DECIMAL(18,4) NULL,
  `VL_CRED_DIFER`     DECIMAL(18,4) NULL,
  `VL_CRED_DISP`      DECIMAL(18,4) NULL,
  `IND_DESC_CRED`     SMALLINT NULL,
  `VL_CRED_DESC`      DECIMAL(18,4) NULL,
  `SLD_CRED`          DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroM500Id`),
  KEY `IX_REGISTROM500_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROM505` (
  `RegistroM505Id`      INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`    INT NULL,
  `RegistroM500Id`      INT NULL,
  `NAT_BC_CRED`         VARCHAR(2) NULL,
  `CST_COFINS`          VARCHAR(2) NULL,
  `VL_BC_COFINS_TOT`    DECIMAL(18,4) NULL,
  `VL_BC_COFINS_CUM`    DECIMAL(18,4) NULL,
  `VL_BC_COFINS_NC`     DECIMAL(18,4) NULL,
  `VL_BC_COFINS`        DECIMAL(18,4) NULL,
  `QUANT_BC_COFINS_TOT` DECIMAL(18,6) NULL,
  `QUANT_BC_COFINS`     DECIMAL(18,6) NULL,
  `DESC_CRED`           VARCHAR(60) NULL,
  PRIMARY KEY (`RegistroM505Id`),
  KEY `IX_REGISTROM505_M500` (`RegistroM500Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROM600` (
  `RegistroM600Id`       INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`     INT NULL,
  `Registro0000Id`       INT NULL,
  `VL_TOT_CONT_NC_PER`   DECIMAL(18,4) NULL,
  `VL_TOT_CRED_DESC`     DECIMAL(18,4) NULL,
  `VL_TOT_CRED_DESC_ANT` DECIMAL(18,4) NULL,
  `VL_TOT_CONT_NC_DEV`   DECIMAL(18,4) NULL,
  `VL_RET_NC`            DECIMAL(18,4) NULL,
  `VL_OUT_DED_NC`        DECIMAL(18,4) NULL,
  `VL_CONT_NC_REC`       DECIMAL(18,4) NULL,
  `VL_TOT_CONT_CUM_PER`  DECIMAL(18,4) NULL,
  `VL_RET_CUM`           DECIMAL(18,4) NULL,
  `VL_OUT_DED_CUM`       DECIMAL(18,4) NULL,
  `VL_CONT_CUM_REC`      DECIMAL(18,4) NULL,
  `VL_TOT_CONT_REC`      DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroM600Id`),
  KEY `IX_REGISTROM600_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- M611 (cooperatives) is held as the REGM611/R6/R611 columns of its M610 row.
CREATE TABLE IF NOT EXISTS `REGISTROM610` (
  `RegistroM610Id`            INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE`          INT NULL,
  `RegistroM600Id`            INT NULL,
  `COD_CONT`                  VARCHAR(2) NULL,
  `VL_REC_BRT`                DECIMAL(18,4) NULL,
  `VL_BC_CONT`                DECIMAL(18,4) NULL,
  `ALIQ_COFINS`               DECIMAL(18,6) NULL,
  `QUANT_BC_COFINS`           DECIMAL(18,6) NULL,
  `ALIQ_COFINS_QUANT`         DECIMAL(18,6) NULL,
  `VL_CONT_APUR`              DECIMAL(18,4) NULL,
  `VL_AJUS_ACRES`             DECIMAL(18,4) NULL,
  `VL_AJUS_REDUC`             DECIMAL(18,4) NULL,
  `VL_CONT_DIFER`             DECIMAL(18,4) NULL,
  `VL_CONT_DIFER_ANT`         DECIMAL(18,4) NULL,
  `VL_CONT_PER`               DECIMAL(18,4) NULL,
  `REGM611IND_TIP_COOP`       VARCHAR(2) NULL,
  `R6VL_BC_CONT_ANT_EXC_COOP` DECIMAL(18,4) NULL,
  `R611VL_EXC_COOP_GER`       DECIMAL(18,4) NULL,
  `R611VL_EXC_ESP_COOP`       DECIMAL(18,4) NULL,
  `R611VL_BC_CONT`            DECIMAL(18,4) NULL,
  PRIMARY KEY (`RegistroM610Id`),
  KEY `IX_REGISTROM610_M600` (`RegistroM600Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROM800` (
  `RegistroM800Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `Registro0000Id`   INT NULL,
  `CST_COFINS`       VARCHAR(2) NULL,
  `VL_TOT_REC`       DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `DESC_COMPL`       VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroM800Id`),
  KEY `IX_REGISTROM800_0000` (`Registro0000Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `REGISTROM810` (
  `RegistroM810Id`   INT NOT NULL AUTO_INCREMENT,
  `EMPRESA_CONTROLE` INT NULL,
  `RegistroM800Id`   INT NULL,
  `NAT_REC`          VARCHAR(3) NULL,
  `VL_REC`           DECIMAL(18,4) NULL,
  `COD_CTA`          VARCHAR(255) NULL,
  `DESC_COMPL`       VARCHAR(255) NULL,
  PRIMARY KEY (`RegistroM810Id`),
  KEY `IX_REGISTROM810_M800` (`RegistroM800Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------------------------------------
-- Databases created by an earlier script: a table added since (REDUCAOZIMPORTADA, CUPOMECFGERADO, IPIDOITEM) is
-- made by its own CREATE above, which only acts when the table is missing, and a column added since to such a table
-- by one ALTER TABLE ... ADD COLUMN IF NOT EXISTS below, so that two runs that meet both pass. The program runs these
-- same statements at start-up on a database of the previous release (src/app/uAtualizacaoBanco.cpp lists them):
-- a table or column added from now on gets such a statement here and an entry there. Text columns widened since,
-- to hold every value their layout field admits (a text field without a size in the layout holds up to 255
-- characters): per table, the columns still narrower than above get the definition they have above; a table
-- already as above is left alone (an ALTER that changes nothing would still cost its time on every new database).
-- ---------------------------------------------------------------------------------------------------------------

ALTER TABLE `REDUCAOZIMPORTADA` ADD COLUMN IF NOT EXISTS `VL_ITEM` DECIMAL(18,4) NULL;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO0000` '
    'MODIFY `Empresa_Email` VARCHAR(255) NULL, '
    'MODIFY `Empresa_IM` VARCHAR(255) NULL, '
    'MODIFY `Registro0100EMAIL` VARCHAR(255) NULL, '
    'MODIFY `Registro0100NUM` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO0000' AND (
    (COLUMN_NAME = 'Empresa_Email' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'Empresa_IM' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'Registro0100EMAIL' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'Registro0100NUM' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO0140` '
    'MODIFY `IM` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO0140' AND (
    (COLUMN_NAME = 'IM' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO0150` '
    'MODIFY `NUM` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO0150' AND (
    (COLUMN_NAME = 'NUM' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO0190` '
    'MODIFY `DESCR` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO0190' AND (
    (COLUMN_NAME = 'DESCR' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO0200` '
    'MODIFY `COD_BARRA` VARCHAR(255) NULL, '
    'MODIFY `Registro0206COD_COMB` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO0200' AND (
    (COLUMN_NAME = 'COD_BARRA' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'Registro0206COD_COMB' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO0500` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL, '
    'MODIFY `NOME_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO0500' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'NOME_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO0600` '
    'MODIFY `CCUS` VARCHAR(255) NULL, '
    'MODIFY `COD_CCUS` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO0600' AND (
    (COLUMN_NAME = 'CCUS' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'COD_CCUS' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROA170` '
    'MODIFY `COD_CCUS` VARCHAR(255) NULL, '
    'MODIFY `COD_CTA` VARCHAR(255) NULL, '
    'MODIFY `DESCR_COMPL` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROA170' AND (
    (COLUMN_NAME = 'COD_CCUS' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'DESCR_COMPL' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC120` '
    'MODIFY `NUM_DOC_IMP` VARCHAR(15) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC120' AND (
    (COLUMN_NAME = 'NUM_DOC_IMP' AND CHARACTER_MAXIMUM_LENGTH < 15)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC140` '
    'MODIFY `NUM_TIT` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC140' AND (
    (COLUMN_NAME = 'NUM_TIT' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC170` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL, '
    'MODIFY `DESCR_COMPL` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC170' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'DESCR_COMPL' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC181` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC181' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC185` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC185' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC191` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC191' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC195` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC195' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC199` '
    'MODIFY `NUM_DOC_IMP` VARCHAR(15) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC199' AND (
    (COLUMN_NAME = 'NUM_DOC_IMP' AND CHARACTER_MAXIMUM_LENGTH < 15)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC500` '
    'MODIFY `SER` VARCHAR(4) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC500' AND (
    (COLUMN_NAME = 'SER' AND CHARACTER_MAXIMUM_LENGTH < 4)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC501` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC501' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC505` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC505' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC400` '
    'MODIFY `ECF_FAB` VARCHAR(21) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC400' AND (
    (COLUMN_NAME = 'ECF_FAB' AND CHARACTER_MAXIMUM_LENGTH < 21)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC481` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC481' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC485` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC485' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC491` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC491' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC495` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC495' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC810` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC810' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC820` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC820' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC870` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC870' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROC880` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROC880' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROD100` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROD100' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROD500` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROD500' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROE116` '
    'MODIFY `COD_REC` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROE116' AND (
    (COLUMN_NAME = 'COD_REC' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROE250` '
    'MODIFY `COD_REC` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROE250' AND (
    (COLUMN_NAME = 'COD_REC' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROH010` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROH010' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO1320` '
    'MODIFY `NR_INTERV` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO1320' AND (
    (COLUMN_NAME = 'NR_INTERV' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTRO1350` '
    'MODIFY `MODELO` VARCHAR(255) NULL, '
    'MODIFY `SERIE` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTRO1350' AND (
    (COLUMN_NAME = 'MODELO' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'SERIE' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROM400` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL, '
    'MODIFY `DESC_COMPL` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROM400' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'DESC_COMPL' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROM410` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL, '
    'MODIFY `DESC_COMPL` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROM410' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'DESC_COMPL' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROM800` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL, '
    'MODIFY `DESC_COMPL` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROM800' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'DESC_COMPL' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;

SET @alargar = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE `REGISTROM810` '
    'MODIFY `COD_CTA` VARCHAR(255) NULL, '
    'MODIFY `DESC_COMPL` VARCHAR(255) NULL')
  FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'REGISTROM810' AND (
    (COLUMN_NAME = 'COD_CTA' AND CHARACTER_MAXIMUM_LENGTH < 255)
    OR (COLUMN_NAME = 'DESC_COMPL' AND CHARACTER_MAXIMUM_LENGTH < 255)));
PREPARE alargar FROM @alargar;
EXECUTE alargar;
DEALLOCATE PREPARE alargar;
