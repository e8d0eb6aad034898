-- The sales reports of a period (by customer, employee and product, their total, the products'
-- ranking): each order's items with their product, employee, quantity and value in one index, so
-- that the period's items are summed from it without fetching a row. It starts as the open
-- orders' items' index (numped, codprod, qt) did, which it takes the place of.
-- The service-order desk searching a make over every order: the orders of each kind not cancelled,
-- with the make checked inside the index, rather than every order read.
-- Running it again changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as
-- MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_numped_codprod_qt_vlliq ON pedidoitens (numped, codprod, qt, vlliq, codfunc)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedidoitens' AND INDEX_NAME = 'ix_numped_codprod_qt_vlliq');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_numped_codprod_qt ON pedidoitens')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedidoitens' AND INDEX_NAME = 'ix_numped_codprod_qt');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_tipoos_dtcancel_marca ON pedido (TipoOS, dtcancel, Marca, status)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_tipoos_dtcancel_marca');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
