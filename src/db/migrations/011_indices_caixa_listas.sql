-- The cashier's lists read their filters from the index, not from the rows; running it again
-- changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as MariaDB. Each index
-- keeps its name and first columns, so every statement that used it still finds it.

-- The cashier's order list: a branch's orders not yet invoiced, less the quotes that stay so
-- forever, by load and blocked, checked in the index.
SET @ix = (SELECT CASE WHEN SUM(COLUMN_NAME = 'bloqueado') > 0 THEN 'DO 0'
                       WHEN COUNT(*) > 0 THEN 'ALTER TABLE pedido DROP INDEX ix_codfilial_dtfatura, ADD INDEX ix_codfilial_dtfatura (CodFilial, dtfatura, tipopedido, lote, bloqueado)'
                       ELSE 'CREATE INDEX ix_codfilial_dtfatura ON pedido (CodFilial, dtfatura, tipopedido, lote, bloqueado)' END
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_codfilial_dtfatura');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The free cheques of the open till: its rows of one tender, not every row it holds.
SET @ix = (SELECT CASE WHEN SUM(COLUMN_NAME = 'moeda') > 0 THEN 'DO 0'
                       WHEN COUNT(*) > 0 THEN 'ALTER TABLE contasreceber DROP INDEX ix_cxencerrado, ADD INDEX ix_cxencerrado (cxencerrado, moeda)'
                       ELSE 'CREATE INDEX ix_cxencerrado ON contasreceber (cxencerrado, moeda)' END
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_cxencerrado');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
