-- The cashier extract by customer credit: the till closing copies a credit only when the extract
-- has none of it yet. A shop database made before it gets it here. Running it again changes
-- nothing. Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codcred ON extratocaixa (codcred)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'extratocaixa' AND INDEX_NAME = 'ix_codcred');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
