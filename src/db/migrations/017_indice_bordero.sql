-- The open titles of an original tender: a plan's conclusion returns the open titles that came
-- from the bank slip batch tender to pending, a few among years of settled ones. Running it again
-- changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_moedaorig_dtquitacao ON contasreceber (moedaorig, dtquitacao)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_moedaorig_dtquitacao');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
