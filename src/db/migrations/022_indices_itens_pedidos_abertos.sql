-- The items printout of the orders not invoiced: the open orders come from (dtfatura, Estatistica)
-- and their items' products and quantities from (numped, codprod, qt), neither fetching its rows,
-- so the printout reads its items' index entries alone instead of every order and item row.
-- Running it again changes nothing, also once the items' index carries the value and the seller
-- (ix_numped_codprod_qt_vlliq, which takes this one's place). Written without IF NOT EXISTS so
-- MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_dtfatura_estatistica ON pedido (dtfatura, Estatistica)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_dtfatura_estatistica');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_numped_codprod_qt ON pedidoitens (numped, codprod, qt)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedidoitens'
             AND INDEX_NAME IN ('ix_numped_codprod_qt', 'ix_numped_codprod_qt_vlliq'));
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
