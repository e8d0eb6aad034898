-- The product search by application reads the applications' index, as its other ways read
-- their columns' indexes; running it again changes nothing.
-- Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_aplicacao ON cadprod (aplicacao)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cadprod' AND INDEX_NAME = 'ix_aplicacao');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
