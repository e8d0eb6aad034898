-- Indexes the report windows need on a shop with years of history; running it again changes
-- nothing. Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.

-- The sales reports find each item's product by code: this index holds the code, the kind and the
-- name only, so the lookups walk a few pages instead of the products' whole rows.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_codprod_revenda_descricao ON cadprod (codprod, revenda, descricao)',
                     'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cadprod' AND INDEX_NAME = 'ix_codprod_revenda_descricao');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The cash flow's totals by tender read the period by its index by name.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_dtmovimento ON fluxocaixa (dtmovimento)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'fluxocaixa' AND INDEX_NAME = 'ix_dtmovimento');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
