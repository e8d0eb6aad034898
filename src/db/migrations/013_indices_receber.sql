-- Indexes the till closing and the receivables lists need on a shop with years of history;
-- running it again changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as
-- MariaDB.

-- The open receivables of a tender (of a branch): the closing's settlement of earlier tills' rows
-- and its points check, and the receivables desk's open titles, each a range of this index; the
-- order number is in it so a search by order number reads only the titles that match.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_moeda_dtquitacao ON contasreceber (moeda, dtquitacao, codfilial, numped)',
                     'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_moeda_dtquitacao');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- A customer's open (or settled) titles: the desk's searches by name, tax number and code.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codcli_dtquitacao ON contasreceber (codcli, dtquitacao)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_codcli_dtquitacao');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
