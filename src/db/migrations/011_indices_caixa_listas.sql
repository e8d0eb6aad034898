-- Indexes of the cashier's lists; running it again changes nothing. Written without IF NOT EXISTS
-- so MySQL takes it as well as MariaDB.

-- The cashier's order list: a branch's orders not yet invoiced, with the quotes (which stay so
-- forever), the loads and the blocked ones told apart in the index rather than in the rows. It
-- keeps its name and first columns, so every statement that used it still finds it.
SET @ix = (SELECT CASE WHEN SUM(COLUMN_NAME = 'bloqueado') > 0 THEN 'DO 0'
                       WHEN COUNT(*) > 0 THEN 'ALTER TABLE pedido DROP INDEX ix_codfilial_dtfatura, ADD INDEX ix_codfilial_dtfatura (CodFilial, dtfatura, tipopedido, lote, bloqueado)'
                       ELSE 'CREATE INDEX ix_codfilial_dtfatura ON pedido (CodFilial, dtfatura, tipopedido, lote, bloqueado)' END
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_codfilial_dtfatura');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
