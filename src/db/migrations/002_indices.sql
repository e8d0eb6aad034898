-- Indexes the program's statements need on a shop with years of history; running it again
-- changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.

-- The goals panel's pending total: an employee's orders not yet invoiced.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codfunc_dtfatura ON pedido (codfunc, dtfatura)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_codfunc_dtfatura');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
