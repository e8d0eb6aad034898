-- The services' stock check at every connect reads the stock quantities from the index alone;
-- running it again changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as
-- MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codprod_qt ON estoquef (codprod, qt)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'estoquef' AND INDEX_NAME = 'ix_codprod_qt');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
