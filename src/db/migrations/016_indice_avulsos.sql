-- The open manual receivables: the manual entries window lists them by name, history, cheque
-- and bank slip number, a small share of a ledger of years. Running it again changes nothing.
-- Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_avulso_dtquitacao ON contasreceber (avulso, dtquitacao)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_avulso_dtquitacao');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
