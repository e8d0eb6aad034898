-- Indexes the till closing and the receivables lists need on a shop with years of history;
-- running it again changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as
-- MariaDB.

-- The open receivables of a tender (of a branch): the closing's settlement of earlier tills' rows
-- and its points check, and the receivables desk's open titles, each a range of this index.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_moeda_dtquitacao_codfilial ON contasreceber (moeda, dtquitacao, codfilial)',
                     'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber'
             AND INDEX_NAME = 'ix_moeda_dtquitacao_codfilial');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
