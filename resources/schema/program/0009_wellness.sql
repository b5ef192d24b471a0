-- Program database: the names the wellness window's side list offers under
-- "Medications" and "Readings", added only where the list lacks them.
INSERT INTO lists (list, item)
SELECT 'Medications', m.column1 FROM (VALUES
 ('Achromycin'), ('Aleve'), ('Amoxil'), ('Amoxicillan'), ('Aspirin'), ('Aspirin - Extra Strength'), ('Advil'),
 ('Biaxin'), ('Celebrex'), ('Celexa'), ('Cipro'), ('Deltasone'), ('Ibuprofen'), ('Keflex'), ('Levoxyl'),
 ('Levothroid'), ('Lipidor'), ('Lorazepam'), ('Lopressor'), ('Motrin'), ('Medipren'), ('Nupren'), ('Prozac'),
 ('Prednisone'), ('Rheumatrex'), ('Synthroid'), ('Tenormin'), ('Trexall'), ('Tylenol'), ('Tylenol Sinus'),
 ('Xanax'), ('Zocor'), ('Zoloft'), ('Zomig'), ('Zyban')) AS m
WHERE NOT EXISTS (SELECT 1 FROM lists x WHERE x.list = 'Medications' AND x.item = m.column1);

INSERT INTO lists (list, item)
SELECT 'Readings', r.column1 FROM (VALUES
 ('Glucose - mmol/l'), ('Glucose - mg/dl'), ('Fasting Glucose - mmol/l'), ('Fasting Glucose - mg/dl'),
 ('Body Temperature - Celcius'), ('Body Temperature - Farenheit'), ('Blood Pressure - sys/dias'),
 ('Blood Pressure - systolic'), ('Blood Pressure - diastolic'), ('Cholesterol HDL - mg/dl'),
 ('Cholesterol LDL - mg/dl'), ('Cholesterol Total - mg/dl'), ('Resting Heart Rate - bpm'), ('Weight - kg'),
 ('Weight - lbs'), ('Bodyfat - %'), ('Triglycerides - mg/dl'), ('Uric Acid'), ('PSA'), ('Testosterone')) AS r
WHERE NOT EXISTS (SELECT 1 FROM lists x WHERE x.list = 'Readings' AND x.item = r.column1);
