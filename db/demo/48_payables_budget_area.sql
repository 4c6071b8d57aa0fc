-- The budget area of branch 1, unit 1 (its own row of the warehouse control),
-- in which the payables program checks the budget of a line without CECOPRE.
UPDATE ZEP.CONTROL2 SET ap = 10 WHERE crempres = 1 AND crsucurs = 1 AND cralmace = 0;
