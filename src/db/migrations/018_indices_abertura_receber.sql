-- The receivables desk fills in a till, a bank and an order number where a title has none, each
-- time it opens: with these indexes it finds those few titles without reading, and locking, the
-- whole ledger. Running it again changes nothing. Written without IF NOT EXISTS so MySQL takes it
-- as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codcaixa ON contasreceber (codcaixa)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_codcaixa');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codbanco ON contasreceber (codbanco)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_codbanco');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
