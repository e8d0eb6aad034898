-- Indexes the lists need on a shop with years of history; running it again changes nothing.
-- Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.

-- The desk's plate filter and the editor's plate suggestions read the plates' index by name.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_placa ON pedido (placa)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_placa');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_placa ON cadveiculo (placa)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cadveiculo' AND INDEX_NAME = 'ix_placa');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The vehicle history: the plates with their models and brands, read from the index alone.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_placa_modelo_marca ON pedido (placa, modelo, Marca)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_placa_modelo_marca');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The commission windows' period: released orders are found by their release date as well.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_dtprevcomissao ON pedido (DtPrevComissao)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_dtprevcomissao');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The commission to pay: the unpaid items per salesperson, read from the index alone.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_dtpagcomissao_codfunc ON pedidoitens (dtpagcomissao, codfunc, numped, vlcomissao)',
                     'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedidoitens' AND INDEX_NAME = 'ix_dtpagcomissao_codfunc');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
