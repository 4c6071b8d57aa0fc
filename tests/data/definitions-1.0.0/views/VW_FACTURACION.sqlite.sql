-- The receivable documents of both systems. An own document's amounts come
-- from its own lines, each line rounded to the cent as the documents round
-- them, worked out for the rows read only.
CREATE VIEW ZEP.VW_FACTURACION AS
SELECT 'ZEP' AS SISNOM_V01, 2 AS SISCVE_V01,
       F.emfc AS SUCCVE_V01, COALESCE(S.SucDesc, ' ') AS SUCDESC_V01,
       F.scfc AS UOPCVE_V01, COALESCE(U.UopRazon, ' ') AS UOPRAZON_V01,
       F.alfc AS NUMALM_V01, COALESCE(A.AlmDes, ' ') AS ALMDES_V01,
       F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01,
       F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, F.fecfact AS FECHA_V01,
       COALESCE(F.ncliente, 0) AS CTECVE_V01, COALESCE(F.rfcfact, ' ') AS RFC_V01,
       SUBSTR(COALESCE(F.nomcliente, ' '), 1, 100) AS CTENOM_V01,
       COALESCE((SELECT SUM((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)))
                  FROM FACT1 D WHERE D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser
                    AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc), 0) AS SUBTOTAL_V01,
       COALESCE((SELECT SUM((CASE WHEN COALESCE(D.ivalin, 0) = 0.16 THEN ROUND(((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) + CASE WHEN COALESCE(D.IvaIeps, 0) = 1 THEN (CASE WHEN COALESCE(D.TasaIeps, 0) >= 0.005 AND COALESCE(D.TasaIeps, 0) <= 0.125 THEN ROUND((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) * COALESCE(D.TasaIeps, 0), 2) ELSE 0 END) ELSE 0 END) * 0.16, 2) ELSE 0 END))
                  FROM FACT1 D WHERE D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser
                    AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc), 0) AS IVA_V01,
       COALESCE((SELECT SUM((CASE WHEN COALESCE(F.retban, 0) = 1 THEN ROUND(ROUND(D.cantidad * D.puni, 2) * 0.04, 2) WHEN COALESCE(F.factreten, 0) = 1 THEN (CASE WHEN COALESCE(D.ivalin, 0) = 0.16 THEN ROUND(((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) + CASE WHEN COALESCE(D.IvaIeps, 0) = 1 THEN (CASE WHEN COALESCE(D.TasaIeps, 0) >= 0.005 AND COALESCE(D.TasaIeps, 0) <= 0.125 THEN ROUND((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) * COALESCE(D.TasaIeps, 0), 2) ELSE 0 END) ELSE 0 END) * 0.16, 2) ELSE 0 END) ELSE 0 END))
                  FROM FACT1 D WHERE D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser
                    AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc), 0) AS RETENCION_V01,
       COALESCE((SELECT SUM((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)))
                  FROM FACT1 D WHERE D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser
                    AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc), 0)
         + COALESCE((SELECT SUM((CASE WHEN COALESCE(D.ivalin, 0) = 0.16 THEN ROUND(((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) + CASE WHEN COALESCE(D.IvaIeps, 0) = 1 THEN (CASE WHEN COALESCE(D.TasaIeps, 0) >= 0.005 AND COALESCE(D.TasaIeps, 0) <= 0.125 THEN ROUND((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) * COALESCE(D.TasaIeps, 0), 2) ELSE 0 END) ELSE 0 END) * 0.16, 2) ELSE 0 END))
                  FROM FACT1 D WHERE D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser
                    AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc), 0)
         + COALESCE((SELECT SUM((CASE WHEN COALESCE(D.TasaIeps, 0) >= 0.005 AND COALESCE(D.TasaIeps, 0) <= 0.125 THEN ROUND((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) * COALESCE(D.TasaIeps, 0), 2) ELSE 0 END))
                  FROM FACT1 D WHERE D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser
                    AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc), 0)
         - COALESCE((SELECT SUM((CASE WHEN COALESCE(F.retban, 0) = 1 THEN ROUND(ROUND(D.cantidad * D.puni, 2) * 0.04, 2) WHEN COALESCE(F.factreten, 0) = 1 THEN (CASE WHEN COALESCE(D.ivalin, 0) = 0.16 THEN ROUND(((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) + CASE WHEN COALESCE(D.IvaIeps, 0) = 1 THEN (CASE WHEN COALESCE(D.TasaIeps, 0) >= 0.005 AND COALESCE(D.TasaIeps, 0) <= 0.125 THEN ROUND((ROUND(D.cantidad * D.puni, 2) - ROUND(ROUND(D.cantidad * D.puni, 2) * COALESCE(F.DesctoFact, 0) / 100, 2)) * COALESCE(D.TasaIeps, 0), 2) ELSE 0 END) ELSE 0 END) * 0.16, 2) ELSE 0 END) ELSE 0 END))
                  FROM FACT1 D WHERE D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser
                    AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc), 0) AS TOTAL_V01,
       F.fecrevision AS FECHAREVISION_V01,
       COALESCE(F.cvecanxx, 0) AS CANCVE_V01, ' ' AS DESCCAN_V01,
       F.fechapago AS FECHAPAGO_V01, COALESCE(F.formapago, 0) AS FORMAPAGO_V01,
       COALESCE(F.numcheqpago, 0) AS REFPAGO_V01, COALESCE(F.bancopago, 0) AS CVEBANPAGO_V01,
       COALESCE(B.bnomban, ' ') AS NOMBANPAGO_V01, COALESCE(F.cuentapago, ' ') AS CUENTAPAGO_V01,
       CASE WHEN F.cancelfac = 'X' THEN -1 ELSE COALESCE(F.statuspago, 0) END AS STATUS_V01,
       COALESCE(F.numserx, ' ') AS NUMSERX_V01, COALESCE(F.numfactx, ' ') AS NUMFACTX_V01
  FROM FACT F
  LEFT JOIN VW_SUCURSAL_VOSK S ON S.SucCve = F.emfc
  LEFT JOIN BCUOPERATIVAS U ON U.SucCve = F.emfc AND U.UopCve = F.scfc
  LEFT JOIN VW_ALM_VOSK A ON A.SucCve = F.emfc AND A.UopCve = F.scfc AND A.AlmCve = F.alfc
  LEFT JOIN BCBANCO B ON B.bnumban = F.bancopago
UNION ALL
SELECT 'KELD', 1,
       K.SucCve, COALESCE(S.SucDesc, ' '), K.UopCve, COALESCE(U.UopRazon, ' '),
       K.numalm, COALESCE(A.AlmDes, ' '), 0, 1,
       K.numseriesc, SUBSTR('00000000' || K.numfactsc, -8), K.fecfactsc,
       COALESCE(K.clientesc, 0), COALESCE(K.rfcsc, ' '), SUBSTR(COALESCE(K.nomclientesc, ' '), 1, 100),
       COALESCE(K.totalfacturasc, 0) - COALESCE(K.totalivasc, 0), COALESCE(K.totalivasc, 0), 0,
       COALESCE(K.totalfacturasc, 0),
       K.fecrevisionsc, COALESCE(K.canalsc, 0), ' ',
       K.fechapagosc, COALESCE(K.formapagosc, 0), COALESCE(K.numcheqsc, 0), COALESCE(K.bancosc, 0),
       COALESCE(B.bnomban, ' '), COALESCE(K.cuentasc, ' '),
       CASE WHEN COALESCE(K.formapagosc, 0) > 0 THEN COALESCE(K.Statussc, 0) ELSE 0 END,
       ' ', ' '
  FROM FACTURACIONKELD K
  LEFT JOIN VW_SUCURSAL_VOSK S ON S.SucCve = K.SucCve
  LEFT JOIN BCUOPERATIVAS U ON U.SucCve = K.SucCve AND U.UopCve = K.UopCve
  LEFT JOIN VW_ALM_VOSK A ON A.SucCve = K.SucCve AND A.UopCve = K.UopCve AND A.AlmCve = K.numalm
  LEFT JOIN BCBANCO B ON B.bnumban = K.bancosc
