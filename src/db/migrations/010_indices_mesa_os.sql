-- Indexes of the service-order desk, its customer searches and the warranty parts; running it
-- again changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.

-- The desk's customer filter and the customer search by chassis: a customer's service orders,
-- those not invoiced apart, with the chassis and plate read from the index alone.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_codcli_tipoos ON pedido (codcli, TipoOS, dtfatura, numchassi, placa)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_codcli_tipoos');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The orders not invoiced: the desk's summary of models read from the index alone, its brand
-- choice, and a brand or model typed, checked inside the index.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_dtfatura_codmarca ON pedido (dtfatura, codmarca, status, modelo, Marca, codcli)',
                     'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_dtfatura_codmarca');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The desk's model filter over every order: the models read as a range, the pattern checked
-- inside the index.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_modelo ON pedido (modelo)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_modelo');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The warranty parts pending and gone out: the few warranty orders.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_osgarantia ON pedido (osgarantia)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_osgarantia');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
