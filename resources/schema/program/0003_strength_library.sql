-- Program database: the strength exercise library, its equipment names, the
-- secondary muscle groups of exercises and the muscle groups of each workout
-- type. The step may run again on a file that has its tables: it adds only
-- what is missing.

CREATE TABLE IF NOT EXISTS strength_exercises (
    exercise_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    exercise       TEXT COLLATE NOCASE,
    "Group"        TEXT COLLATE NOCASE,
    category       TEXT COLLATE NOCASE,
    Instruction    TEXT,
    Type           TEXT COLLATE NOCASE,
    Lift           TEXT COLLATE NOCASE,
    Perc_Lift      REAL,
    Equipment      TEXT COLLATE NOCASE,
    MinorGroups    TEXT,
    image1         TEXT,
    Image2         TEXT,
    Image3         TEXT,
    Image4         TEXT,
    Tempo          TEXT,
    reptime        REAL,
    Beginner       INTEGER DEFAULT 0,
    Intermediate   INTEGER DEFAULT 0,
    Advanced       INTEGER DEFAULT 0,
    lastsets       TEXT,
    lastreps       TEXT,
    lastweight     TEXT,
    lastaddreps    REAL,
    lastaddweight  REAL
);
CREATE INDEX IF NOT EXISTS strength_exercises_list ON strength_exercises(category, "Group", exercise);
CREATE INDEX IF NOT EXISTS strength_exercises_exercise ON strength_exercises(exercise);

CREATE TABLE IF NOT EXISTS strength_equipment (
    Equipment              TEXT COLLATE NOCASE UNIQUE,
    strength_equipment_id  INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE IF NOT EXISTS muscle_associations (
    exercise                TEXT COLLATE NOCASE,
    "Group"                 TEXT COLLATE NOCASE,
    muscle_associations_id  INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS muscle_associations_exercise ON muscle_associations(exercise);

CREATE TABLE IF NOT EXISTS "groups" (
    category   TEXT COLLATE NOCASE,
    "Group"    TEXT COLLATE NOCASE,
    groups_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    UNIQUE (category, "Group")
);

-- The muscle groups of the default workout type, and the group under which
-- the workout window lists the saved supersets.
INSERT INTO "groups" (category, "Group")
SELECT 'Strength Training', g.column1 FROM (VALUES
 ('Chest'), ('Back'), ('Shoulders'), ('Biceps'), ('Triceps'), ('Forearms'), ('Abdominals'),
 ('Lower Back'), ('Quadriceps'), ('Hamstrings'), ('Glutes'), ('Calves'), ('Supersets')) AS g
WHERE NOT EXISTS (SELECT 1 FROM "groups" x WHERE x.category = 'Strength Training' AND x."Group" = g.column1);

INSERT INTO strength_equipment (Equipment)
SELECT e.column1 FROM (VALUES
 ('Barbell'), ('Dumbbell'), ('Cable'), ('Machine'), ('Bench'), ('Body Weight'), ('EZ Bar'),
 ('Kettlebell'), ('Pull-up Bar'), ('Swiss Ball'), ('Mat'), ('Resistance Band'), ('Smith Machine')) AS e
WHERE NOT EXISTS (SELECT 1 FROM strength_equipment x WHERE x.Equipment = e.column1);

-- The starting library: name, group, instruction, type, associated lift and
-- its percentage, equipment, secondary groups, and the levels it suits.
INSERT INTO strength_exercises
    (exercise, "Group", category, Instruction, Type, Lift, Perc_Lift, Equipment, MinorGroups,
     Beginner, Intermediate, Advanced)
SELECT s.column1, s.column2, 'Strength Training', s.column3, s.column4, s.column5, s.column6, s.column7, s.column8,
       s.column9, s.column10, s.column11
FROM (VALUES
 ('Barbell Bench Press', 'Chest', 'Lie on a flat bench with your eyes under the bar. Lower the bar under control to the middle of your chest, then press it back up until your arms are straight.', 'Free Weights', 'Bench Press', 70, 'Barbell', 'Triceps~Shoulders', 1, 1, 1),
 ('Incline Barbell Press', 'Chest', 'Set the bench to about 30 degrees. Lower the bar to the top of your chest and press it up over your shoulders.', 'Free Weights', 'Bench Press', 60, 'Barbell', 'Shoulders~Triceps', 0, 1, 1),
 ('Decline Barbell Press', 'Chest', 'Hook your feet on a decline bench. Lower the bar to the lower chest and press it back up along the same line.', 'Free Weights', 'Bench Press', 65, 'Barbell', 'Triceps', 0, 1, 1),
 ('Dumbbell Bench Press', 'Chest', 'Lie on a flat bench holding a dumbbell in each hand above your chest. Lower them to the sides of your chest and press them up until they nearly touch.', 'Free Weights', 'Bench Press', 30, 'Dumbbell', 'Triceps~Shoulders', 1, 1, 1),
 ('Incline Dumbbell Press', 'Chest', 'On a bench raised to about 30 degrees, press the dumbbells from shoulder height to straight arms, keeping the wrists over the elbows.', 'Free Weights', 'Bench Press', 25, 'Dumbbell', 'Shoulders', 1, 1, 1),
 ('Dumbbell Fly', 'Chest', 'Lie on a flat bench with the dumbbells above your chest and a soft bend in the elbows. Open the arms in a wide arc until you feel a stretch, then bring them back together.', 'Free Weights', 'Bench Press', 15, 'Dumbbell', 'Shoulders', 1, 1, 1),
 ('Cable Crossover', 'Chest', 'Stand between two high pulleys with one handle in each hand. Draw the handles down and together in front of your hips, then let them return slowly.', 'Resistance', NULL, NULL, 'Cable', 'Shoulders', 0, 1, 1),
 ('Push-Up', 'Chest', 'Start in a straight-arm plank with your hands a little wider than your shoulders. Lower your chest close to the floor, keeping your body in one line, and push back up.', 'Functional', NULL, NULL, 'Body Weight', 'Triceps~Shoulders~Abdominals', 1, 1, 1),
 ('Chest Press Machine', 'Chest', 'Adjust the seat so the handles are level with your chest. Push the handles forward until your arms are straight and return them slowly.', 'Machine', 'Bench Press', 60, 'Machine', 'Triceps', 1, 1, 0),
 ('Parallel Bar Dip', 'Chest', 'Support yourself on straight arms between parallel bars. Lean slightly forward, bend the elbows to lower yourself, then press back up.', 'Functional', NULL, NULL, 'Body Weight', 'Triceps~Shoulders', 0, 1, 1),
 ('Pull-Up', 'Back', 'Hang from the bar with an overhand grip a little wider than your shoulders. Pull until your chin passes the bar, then lower yourself all the way down.', 'Functional', NULL, NULL, 'Pull-up Bar', 'Biceps~Forearms', 0, 1, 1),
 ('Chin-Up', 'Back', 'Hang from the bar with your palms facing you, hands at shoulder width. Pull your chin over the bar and lower yourself under control.', 'Functional', NULL, NULL, 'Pull-up Bar', 'Biceps', 0, 1, 1),
 ('Lat Pulldown', 'Back', 'Sit with your thighs under the pads and take a wide grip on the bar. Pull the bar to your upper chest while leaning back a little, then let it rise slowly.', 'Machine', NULL, NULL, 'Cable', 'Biceps', 1, 1, 1),
 ('Bent-Over Barbell Row', 'Back', 'Hinge at the hips with a flat back and the bar hanging at arm''s length. Pull the bar to your lower ribs and lower it again without rounding your back.', 'Free Weights', 'Deadlift', 40, 'Barbell', 'Biceps~Lower Back', 0, 1, 1),
 ('One-Arm Dumbbell Row', 'Back', 'Rest one knee and hand on a bench. Pull the dumbbell up beside your ribs with the other arm, elbow close to the body, and lower it fully.', 'Free Weights', 'Deadlift', 20, 'Dumbbell', 'Biceps', 1, 1, 1),
 ('Seated Cable Row', 'Back', 'Sit tall with your feet on the platform. Pull the handle to your waist, squeezing your shoulder blades together, then reach forward again without slumping.', 'Resistance', NULL, NULL, 'Cable', 'Biceps', 1, 1, 1),
 ('T-Bar Row', 'Back', 'Straddle the bar with your chest over it and knees soft. Pull the handle toward your chest and lower it under control.', 'Free Weights', 'Deadlift', 35, 'Barbell', 'Biceps~Lower Back', 0, 1, 1),
 ('Straight-Arm Pulldown', 'Back', 'Face a high pulley holding the bar with straight arms. Sweep the bar down to your thighs using your back, then let it return to eye level.', 'Resistance', NULL, NULL, 'Cable', 'Triceps', 0, 1, 1),
 ('Standing Barbell Press', 'Shoulders', 'Stand with the bar on the front of your shoulders. Press it straight overhead until your arms lock out, then bring it back to the start.', 'Free Weights', 'Bench Press', 45, 'Barbell', 'Triceps', 0, 1, 1),
 ('Seated Dumbbell Press', 'Shoulders', 'Sit on an upright bench with the dumbbells at shoulder height. Press them overhead and lower them back to your shoulders.', 'Free Weights', 'Bench Press', 20, 'Dumbbell', 'Triceps', 1, 1, 1),
 ('Lateral Raise', 'Shoulders', 'Stand with a light dumbbell in each hand at your sides. Raise the arms out to shoulder height with a slight bend in the elbows, then lower slowly.', 'Free Weights', NULL, NULL, 'Dumbbell', NULL, 1, 1, 1),
 ('Front Raise', 'Shoulders', 'Hold the dumbbells in front of your thighs. Lift them forward to eye level with nearly straight arms and lower them under control.', 'Free Weights', NULL, NULL, 'Dumbbell', 'Chest', 1, 1, 1),
 ('Rear Delt Fly', 'Shoulders', 'Bend forward at the hips with the dumbbells hanging below your chest. Lift them out to the sides, leading with the elbows, and lower them again.', 'Free Weights', NULL, NULL, 'Dumbbell', 'Back', 1, 1, 1),
 ('Upright Row', 'Shoulders', 'Hold the bar in front of your thighs with a narrow grip. Pull it up along your body to the middle of your chest, elbows higher than the wrists.', 'Free Weights', NULL, NULL, 'Barbell', 'Biceps~Back', 0, 1, 1),
 ('Barbell Shrug', 'Shoulders', 'Hold the bar at arm''s length in front of you. Lift your shoulders straight up toward your ears, hold briefly and lower them.', 'Free Weights', 'Deadlift', 50, 'Barbell', 'Back~Forearms', 1, 1, 1),
 ('Barbell Curl', 'Biceps', 'Stand holding the bar with your palms forward and elbows at your sides. Curl the bar to your shoulders without swinging and lower it all the way.', 'Free Weights', NULL, NULL, 'Barbell', 'Forearms', 1, 1, 1),
 ('Dumbbell Curl', 'Biceps', 'Hold a dumbbell in each hand at your sides. Curl them up while turning the palms up, then lower them slowly.', 'Free Weights', NULL, NULL, 'Dumbbell', 'Forearms', 1, 1, 1),
 ('Hammer Curl', 'Biceps', 'Hold the dumbbells with your palms facing each other. Curl them up keeping that grip and lower them under control.', 'Free Weights', NULL, NULL, 'Dumbbell', 'Forearms', 1, 1, 1),
 ('Preacher Curl', 'Biceps', 'Rest the backs of your upper arms on the preacher pad. Curl the bar up and lower it until your arms are almost straight.', 'Free Weights', NULL, NULL, 'EZ Bar', 'Forearms', 0, 1, 1),
 ('Cable Curl', 'Biceps', 'Face a low pulley holding the bar with your palms up. Curl it toward your shoulders keeping the elbows still, then lower it.', 'Resistance', NULL, NULL, 'Cable', NULL, 1, 1, 1),
 ('Concentration Curl', 'Biceps', 'Sit with your elbow braced against the inside of your thigh. Curl the dumbbell toward your shoulder and lower it fully.', 'Free Weights', NULL, NULL, 'Dumbbell', NULL, 1, 1, 1),
 ('Close-Grip Bench Press', 'Triceps', 'Lie on a flat bench and hold the bar with your hands at shoulder width. Lower it to the lower chest with the elbows tucked and press it back up.', 'Free Weights', 'Bench Press', 60, 'Barbell', 'Chest~Shoulders', 0, 1, 1),
 ('Lying Triceps Extension', 'Triceps', 'Lie on a bench holding the bar above your chest. Bend only at the elbows to bring the bar toward your forehead, then straighten the arms.', 'Free Weights', NULL, NULL, 'EZ Bar', NULL, 0, 1, 1),
 ('Triceps Pushdown', 'Triceps', 'Stand at a high pulley with your elbows at your sides. Push the bar down until your arms are straight and let it rise to chest height.', 'Resistance', NULL, NULL, 'Cable', NULL, 1, 1, 1),
 ('Overhead Dumbbell Extension', 'Triceps', 'Hold one dumbbell with both hands above your head. Lower it behind your head by bending the elbows and press it back up.', 'Free Weights', NULL, NULL, 'Dumbbell', NULL, 1, 1, 1),
 ('Bench Dip', 'Triceps', 'Put your hands on the edge of a bench behind you and your heels on the floor. Bend the elbows to lower your hips and press back up.', 'Functional', NULL, NULL, 'Bench', 'Chest~Shoulders', 1, 1, 0),
 ('Triceps Kickback', 'Triceps', 'Lean forward with your upper arm along your side. Straighten the elbow to move the dumbbell back, pause, and return.', 'Free Weights', NULL, NULL, 'Dumbbell', NULL, 1, 1, 0),
 ('Wrist Curl', 'Forearms', 'Sit with your forearms on your thighs, palms up, holding the bar. Let it roll toward your fingers, then curl your wrists up.', 'Free Weights', NULL, NULL, 'Barbell', NULL, 1, 1, 1),
 ('Reverse Wrist Curl', 'Forearms', 'Rest your forearms on your thighs with your palms down. Lift the back of your hands toward you and lower them slowly.', 'Free Weights', NULL, NULL, 'Barbell', NULL, 1, 1, 1),
 ('Farmer''s Walk', 'Forearms', 'Pick up a heavy dumbbell in each hand and walk with short, even steps, standing tall, for the distance or time you planned.', 'Functional', 'Deadlift', 25, 'Dumbbell', 'Shoulders~Back~Glutes', 0, 1, 1),
 ('Crunch', 'Abdominals', 'Lie on your back with your knees bent. Curl your shoulders off the floor by tightening your stomach, then lower them without pulling on your neck.', 'Functional', NULL, NULL, 'Mat', NULL, 1, 1, 1),
 ('Hanging Leg Raise', 'Abdominals', 'Hang from a bar with straight arms. Raise your legs in front of you without swinging and lower them slowly.', 'Functional', NULL, NULL, 'Pull-up Bar', 'Forearms', 0, 1, 1),
 ('Plank', 'Abdominals', 'Rest on your forearms and toes with your body in a straight line. Hold the position while breathing steadily.', 'Isometric', NULL, NULL, 'Mat', 'Lower Back~Shoulders', 1, 1, 1),
 ('Side Plank', 'Abdominals', 'Lie on one side and lift your hips so you rest on one forearm and the side of one foot. Hold, then change sides.', 'Isometric', NULL, NULL, 'Mat', 'Glutes', 1, 1, 1),
 ('Cable Crunch', 'Abdominals', 'Kneel below a high pulley holding the rope beside your head. Curl your chest toward your knees and come back up slowly.', 'Resistance', NULL, NULL, 'Cable', NULL, 0, 1, 1),
 ('Swiss Ball Crunch', 'Abdominals', 'Lie with your lower back on the ball and your feet on the floor. Curl your upper body up and return along the curve of the ball.', 'Swiss Ball', NULL, NULL, 'Swiss Ball', NULL, 1, 1, 0),
 ('Back Extension', 'Lower Back', 'Lie face down on the extension bench with your hips on the pad. Lower your upper body and raise it until it is in line with your legs.', 'Functional', NULL, NULL, 'Bench', 'Glutes~Hamstrings', 1, 1, 1),
 ('Barbell Deadlift', 'Lower Back', 'Stand with the bar over the middle of your feet. Grip it, brace your back flat and stand up by driving through your heels, then lower it the same way.', 'Free Weights', 'Deadlift', 70, 'Barbell', 'Hamstrings~Glutes~Back~Forearms', 0, 1, 1),
 ('Good Morning', 'Lower Back', 'With a light bar across your upper back, bend forward at the hips with a flat back until you feel the hamstrings, then stand up.', 'Free Weights', 'Squat', 30, 'Barbell', 'Hamstrings~Glutes', 0, 0, 1),
 ('Barbell Back Squat', 'Quadriceps', 'Rest the bar across your upper back. Sit down between your heels until your thighs are level with the floor, then drive back up.', 'Free Weights', 'Squat', 70, 'Barbell', 'Glutes~Hamstrings~Lower Back', 1, 1, 1),
 ('Front Squat', 'Quadriceps', 'Hold the bar across the front of your shoulders with the elbows high. Squat down keeping the chest up and stand again.', 'Free Weights', 'Squat', 55, 'Barbell', 'Glutes~Abdominals', 0, 1, 1),
 ('Leg Press', 'Quadriceps', 'Sit in the machine with your feet at hip width on the platform. Lower the platform until your knees are bent to a right angle and push it back.', 'Machine', 'Squat', 120, 'Machine', 'Glutes~Hamstrings', 1, 1, 1),
 ('Leg Extension', 'Quadriceps', 'Sit with the pad on the front of your ankles. Straighten your knees to lift the pad and lower it slowly.', 'Machine', NULL, NULL, 'Machine', NULL, 1, 1, 1),
 ('Walking Lunge', 'Quadriceps', 'Holding a dumbbell in each hand, take a long step forward and lower your back knee toward the floor. Push up and step through with the other leg.', 'Functional', 'Squat', 20, 'Dumbbell', 'Glutes~Hamstrings', 1, 1, 1),
 ('Goblet Squat', 'Quadriceps', 'Hold a kettlebell against your chest. Squat down between your knees keeping your chest up and stand again.', 'Kettlebells', 'Squat', 25, 'Kettlebell', 'Glutes', 1, 1, 0),
 ('Romanian Deadlift', 'Hamstrings', 'Hold the bar at your thighs with soft knees. Push your hips back and slide the bar down your legs until you feel the stretch, then stand tall.', 'Free Weights', 'Deadlift', 50, 'Barbell', 'Glutes~Lower Back', 0, 1, 1),
 ('Lying Leg Curl', 'Hamstrings', 'Lie face down with the pad above your heels. Curl your heels toward your seat and lower them under control.', 'Machine', NULL, NULL, 'Machine', 'Calves', 1, 1, 1),
 ('Hip Thrust', 'Glutes', 'Sit with your upper back against a bench and the bar across your hips. Drive your hips up until your body is level, squeeze, and lower.', 'Free Weights', 'Squat', 60, 'Barbell', 'Hamstrings', 1, 1, 1),
 ('Kettlebell Swing', 'Glutes', 'Hinge at the hips with the kettlebell between your legs. Snap your hips forward to swing it to chest height and let it fall back between your legs.', 'Kettlebells', NULL, NULL, 'Kettlebell', 'Hamstrings~Lower Back~Shoulders', 0, 1, 1),
 ('Standing Calf Raise', 'Calves', 'Stand with the balls of your feet on the step and the pads on your shoulders. Rise as high as you can on your toes and lower your heels below the step.', 'Machine', NULL, NULL, 'Machine', NULL, 1, 1, 1),
 ('Seated Calf Raise', 'Calves', 'Sit with the pad on your knees and the balls of your feet on the bar. Lift your heels as high as you can and lower them slowly.', 'Machine', NULL, NULL, 'Machine', NULL, 1, 1, 1),
 ('Doorway Chest Stretch', 'Chest', 'Rest your forearms on both sides of a doorway at shoulder height and lean forward gently until you feel the chest open. Hold for 20 to 30 seconds.', 'Stretch', NULL, NULL, 'Body Weight', 'Shoulders', 1, 1, 1),
 ('Standing Quadriceps Stretch', 'Quadriceps', 'Stand on one leg and hold the other ankle behind you, knees together. Push the hip forward a little and hold, then change legs.', 'Stretch', NULL, NULL, 'Body Weight', NULL, 1, 1, 1),
 ('Seated Hamstring Stretch', 'Hamstrings', 'Sit with your legs straight in front of you. Reach toward your toes with a long back until you feel the stretch and hold it.', 'Stretch', NULL, NULL, 'Mat', 'Lower Back', 1, 1, 1),
 ('Calf Wall Stretch', 'Calves', 'Put your hands on a wall with one foot back and its heel on the floor. Lean in until you feel the calf stretch, hold, then change legs.', 'Stretch', NULL, NULL, 'Body Weight', NULL, 1, 1, 1),
 ('Cross-Body Shoulder Stretch', 'Shoulders', 'Bring one straight arm across your chest and hold it there with the other hand. Keep the shoulder down, hold, then change arms.', 'Stretch', NULL, NULL, 'Body Weight', NULL, 1, 1, 1)
) AS s
WHERE NOT EXISTS (SELECT 1 FROM strength_exercises x WHERE x.exercise = s.column1 AND x.category = 'Strength Training');
