/*
 * Fills an empty practice database with made-up resources, patients, calendar blocks,
 * appointments, recalls and tasks, all placed relative to one given day. Constant tables describe
 * the staff, rooms, groups and word lists; a Seeder walks them once and draws the rest from one
 * seeded random source. The steps feed each other: patients and type ids are remembered for
 * booking, and blocking templates and earlier bookings are kept in memory so that later
 * appointments avoid them. Table order and the order of draws therefore both shape the result, and
 * moving either changes the data for a given seed.
 */
#include "frontdesk/SamplePractice.h"

#include <QLocale>
#include <algorithm>
#include <map>

#include "frontdesk/PracticeDatabase.h"
#include "frontdesk/SeededRandom.h"

namespace ebron::frontdesk {

namespace {

// Minutes since midnight.
constexpr int at(int hour, int minute = 0) {
    // For example at(7, 30) is 7 * 60 + 30 = 450, the form in which hours, blocks and bookings are
    // compared.
    return hour * 60 + minute;
}

// The inverse of at(): 450 gives 450 / 60 = 7 and 450 % 60 = 30, so 7:30. The argument must stay
// below 1440, because QTime has no hour 24.
QTime timeOf(int minute) {
    return QTime(minute / 60, minute % 60);
}

// Opening hours of one weekday. A weekday without an entry is a closed day, and hoursOn() takes
// the first match, so a weekday should appear once per resource.
struct DayHours {
    int weekday;  // Qt: 1 = Monday
    int open;
    int close;
    int lunchBegin = 0;  // no lunch when lunchEnd is 0
    int lunchEnd = 0;
};

// Which patients a visit type suits; patientFor() holds the age limits. The groups overlap: a
// woman of 20 matches Anyone, Adults, Women and Teens.
enum class Who { Anyone, Adults, Children, Women, Teens };

// One visit type of a resource. The caption is also a key: addRecurringSeries() looks types up by
// it, and book() compares it with "New Patient".
struct TypePlan {
    const char* caption;
    int duration;  // 0: none, the slot's interval
    const char* comment;
    // When empty, book() may fill in a random complaint instead.
    const char* chief;
    // Share among the types of the same resource, not a percentage. The first provider's weights
    // add up to 2 + 6 + 2 + 3 + 2 = 15, so a follow-up is drawn 6 times in 15.
    int weight;
    Who who;
    bool procedure;  // asks for prior authorisation and a referral more often
};

// A recurring block of a template on one weekday.
struct WeeklyBlock {
    int weekday;
    int begin;
    int end;
    const char* description;
    const char* color;
    bool blocks;
};

// Everything needed to create a resource and fill its calendar. The order of types matters,
// because their database ids are stored and looked up by position.
struct ResourcePlan {
    // Fixed rather than assigned, since the group plans, the recurring series, the away day and
    // the recalls refer to resources by this number.
    qint64 id;
    const char* name;
    ResourceKind kind;
    const char* code;
    std::vector<DayHours> hours;
    std::vector<TypePlan> types;
    std::vector<WeeklyBlock> blocks;
    int fillPercent;  // chance that a free step of the day gets an appointment
};

const char* const officeColor = "#FFFFFF";
const char* const lunchColor = "#C0C0C0";

// Gives the same hours to each listed day, Monday to Friday by default. Pass 0 for both lunch
// values when there is no break.
std::vector<DayHours> weekdays(int open, int close, int lunchBegin, int lunchEnd,
                               std::initializer_list<int> days = {1, 2, 3, 4, 5}) {
    std::vector<DayHours> hours;
    for (int d : days) hours.push_back({d, open, close, lunchBegin, lunchEnd});
    return hours;
}

// Takes the first list by value so that it can be extended and returned. It is used for a resource
// with a short day; the two lists must not share a weekday.
std::vector<DayHours> joined(std::vector<DayHours> a, const std::vector<DayHours>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the table anew at each call. Callers rely on equal contents every time, because a type
// index found in one copy is used with ids stored while walking another.
std::vector<ResourcePlan> resourcePlans() {
    // Shared by several providers. Its duration of 0 leaves the length to the slot interval, which
    // the bookings here count as 15 minutes.
    const TypePlan sick{"Sick Visit", 0, "", "Acute illness", 3, Who::Anyone, false};
    return {
        {101,
         "Moreno, Alice MD",
         ResourceKind::Provider,
         "AMO",
         weekdays(at(8), at(17), at(12), at(13)),
         {{"New Patient", 60, "Arrive 15 minutes early for paperwork", "", 2, Who::Anyone, false},
          {"Follow-up", 15, "", "", 6, Who::Anyone, false},
          {"Annual Physical", 45, "Fasting labs", "Annual physical", 2, Who::Adults, false},
          sick,
          {"Medication Review", 30, "", "Medication review", 2, Who::Adults, false}},
         {{3, at(8), at(10), "New Patients", "#CCFFCC", false}},
         78},
        {102,
         "Okafor, Benjamin DO",
         ResourceKind::Provider,
         "BOK",
         joined(weekdays(at(7, 30), at(16, 30), at(11, 30), at(12, 30), {1, 2, 3, 4}),
                weekdays(at(8), at(12), 0, 0, {5})),
         {{"New Patient", 60, "Arrive 15 minutes early for paperwork", "", 2, Who::Adults, false},
          {"Follow-up", 20, "", "", 5, Who::Adults, false},
          {"Chronic Care", 30, "", "Chronic disease follow-up", 4, Who::Adults, false},
          {"Pre-op Evaluation", 45, "Bring surgical clearance form", "Pre-operative evaluation", 1,
           Who::Adults, true},
          sick},
         {{4, at(14, 30), at(16, 30), "Hospital Rounds", "#FFCCCC", true}},
         80},
        {103,
         "Nguyen, Carla MD",
         ResourceKind::Provider,
         "CNG",
         joined(weekdays(at(8), at(17), at(12), at(13)), weekdays(at(9), at(12), 0, 0, {6})),
         {{"Well Child", 30, "", "Well-child check", 5, Who::Children, false},
          {"Newborn Visit", 45, "Bring hospital discharge papers", "Newborn check", 1,
           Who::Children, false},
          {"Immunizations", 15, "Bring immunization record", "Immunizations", 3, Who::Children,
           false},
          {"Sick Child", 0, "", "Acute illness", 4, Who::Children, false}},
         {{2, at(8), at(9), "Well-Child Visits", "#CCE5FF", false},
          {4, at(8), at(9), "Well-Child Visits", "#CCE5FF", false}},
         75},
        {104,
         "Whitfield, Dana NP",
         ResourceKind::Provider,
         "DWH",
         weekdays(at(9), at(18), at(13), at(14)),
         {{"Follow-up", 15, "", "", 5, Who::Anyone, false},
          {"Women's Health", 30, "", "Well-woman exam", 3, Who::Women, false},
          {"Allergy Injection", 15, "Wait 20 minutes after the injection", "Allergy injection", 2,
           Who::Anyone, false},
          sick},
         {{1, at(9), at(10), "Admin Time", "#FFE4B5", true}},
         70},
        {105,
         "Brooks, Evan PA-C",
         ResourceKind::Provider,
         "EBR",
         joined(weekdays(at(8), at(17), at(12), at(13), {2, 3, 4, 5}),
                weekdays(at(8), at(13), 0, 0, {6})),
         {{"Follow-up", 15, "", "", 5, Who::Anyone, false},
          {"Minor Injury", 30, "", "Minor injury", 3, Who::Anyone, false},
          {"Sports Physical", 30, "Bring the school form", "Sports physical", 2, Who::Teens, false},
          sick},
         {{5, at(15), at(17), "Procedures", "#E6CCFF", false}},
         72},
        {106,
         "Exam Room 1",
         ResourceKind::Room,
         "EX1",
         joined(weekdays(at(7, 30), at(18), 0, 0), weekdays(at(8), at(13), 0, 0, {6})),
         {{"Nurse Visit", 15, "", "Nurse visit", 4, Who::Anyone, false},
          {"Lab Draw", 15, "Fasting 8 hours", "Lab draw", 4, Who::Adults, false},
          {"EKG", 30, "", "EKG", 2, Who::Adults, false}},
         {},
         35},
        {107,
         "Exam Room 2",
         ResourceKind::Room,
         "EX2",
         joined(weekdays(at(7, 30), at(18), 0, 0), weekdays(at(8), at(13), 0, 0, {6})),
         {{"Nurse Visit", 15, "", "Nurse visit", 4, Who::Anyone, false},
          {"Lab Draw", 15, "Fasting 8 hours", "Lab draw", 3, Who::Adults, false},
          {"EKG", 30, "", "EKG", 2, Who::Adults, false}},
         {{3, at(14), at(16), "Maintenance", "#FFCCCC", true}},
         30},
        {108,
         "Procedure Room",
         ResourceKind::Room,
         "PRC",
         weekdays(at(8), at(17), at(12), at(12, 30)),
         {{"Minor Procedure", 60, "Consent form on file", "Minor procedure", 2, Who::Adults, true},
          {"Joint Injection", 30, "", "Joint injection", 3, Who::Adults, true},
          {"Skin Biopsy", 30, "", "Skin lesion", 2, Who::Adults, true}},
         {},
         25},
    };
}

// A named set of resources shown together. The same resource can sit in several groups, with
// another category in each.
struct GroupPlan {
    qint64 id;
    const char* name;
    bool isDefault;
    // How many of the members are in view at once; the total is taken from the length of the
    // member list.
    int visible;
    struct Member {
        qint64 resourceId;
        const char* category;
        const char* subCategory;
    };
    std::vector<Member> members;  // in slot order
};

// Member order decides the slot numbers, not the resource id: in the second group resource 103
// comes last and gets slot 5.
std::vector<GroupPlan> groupPlans() {
    return {
        {1,
         "Front Desk",
         true,
         4,
         {{101, "Providers", "Physicians"},
          {102, "Providers", "Physicians"},
          {103, "Providers", "Physicians"},
          {104, "Providers", "Mid-Levels"},
          {105, "Providers", "Mid-Levels"},
          {106, "Rooms", "Exam Rooms"},
          {107, "Rooms", "Exam Rooms"},
          {108, "Rooms", "Procedure"}}},
        {2,
         "Providers",
         false,
         3,
         {{101, "Adult Care", "Physicians"},
          {102, "Adult Care", "Physicians"},
          {104, "Adult Care", "Mid-Levels"},
          {105, "Adult Care", "Mid-Levels"},
          {103, "Pediatrics", "Physicians"}}},
        {3,
         "Rooms",
         false,
         3,
         {{106, "Clinic Rooms", "Exam Rooms"},
          {107, "Clinic Rooms", "Exam Rooms"},
          {108, "Clinic Rooms", "Procedure"}}},
    };
}

// Names are drawn from these lists by position, so adding, removing or sorting entries changes
// which patients a given seed produces.
const std::vector<const char*> lastNames{
    "Abbott",     "Alvarez",   "Anderson", "Baker",     "Barnes",  "Bennett", "Brooks",
    "Campbell",   "Carter",    "Castillo", "Chen",      "Clark",   "Coleman", "Collins",
    "Cooper",     "Diaz",      "Edwards",  "Evans",     "Fischer", "Flores",  "Foster",
    "Garcia",     "Gonzalez",  "Graham",   "Green",     "Hall",    "Harris",  "Hayes",
    "Henderson",  "Hernandez", "Hughes",   "Jackson",   "James",   "Jenkins", "Johnson",
    "Kelly",      "Kim",       "Kowalski", "Lee",       "Lewis",   "Lopez",   "Martin",
    "Martinez",   "Mendoza",   "Miller",   "Mitchell",  "Moore",   "Morgan",  "Murphy",
    "Nelson",     "O'Brien",   "Ortiz",    "Parker",    "Patel",   "Perez",   "Peterson",
    "Phillips",   "Powell",    "Price",    "Ramirez",   "Reed",    "Reyes",   "Richardson",
    "Rivera",     "Roberts",   "Robinson", "Rodriguez", "Rogers",  "Russell", "Sanchez",
    "Schmidt",    "Scott",     "Shah",     "Simmons",   "Smith",   "Stewart", "Sullivan",
    "Taylor",     "Thomas",    "Thompson", "Torres",    "Turner",  "Walker",  "Ward",
    "Washington", "Watson",    "White",    "Williams",  "Wilson",  "Wright",  "Young",
    "Zhang"};

const std::vector<const char*> femaleNames{
    "Abigail",   "Alice",    "Amanda", "Amelia",    "Ana",      "Angela",   "Ava",    "Barbara",
    "Brenda",    "Camila",   "Carol",  "Charlotte", "Chloe",    "Deborah",  "Diana",  "Elena",
    "Elizabeth", "Emily",    "Emma",   "Evelyn",    "Grace",    "Hannah",   "Harper", "Isabella",
    "Jennifer",  "Jessica",  "Julia",  "Karen",     "Kimberly", "Laura",    "Linda",  "Lucia",
    "Madison",   "Maria",    "Mary",   "Megan",     "Mia",      "Michelle", "Nancy",  "Nicole",
    "Olivia",    "Patricia", "Priya",  "Rachel",    "Rebecca",  "Rosa",     "Ruth",   "Sandra",
    "Sarah",     "Sofia",    "Susan",  "Victoria",  "Yuki",     "Zoe"};

const std::vector<const char*> maleNames{
    "Aaron",  "Adam",    "Ahmed",       "Alexander", "Andrew",  "Anthony", "Benjamin", "Brian",
    "Carlos", "Charles", "Christopher", "Daniel",    "David",   "Diego",   "Donald",   "Edward",
    "Elijah", "Ethan",   "Frank",       "George",    "Gregory", "Henry",   "Isaac",    "Jack",
    "James",  "Jason",   "Jose",        "Joseph",    "Joshua",  "Juan",    "Kenneth",  "Kevin",
    "Liam",   "Lucas",   "Luis",        "Mark",      "Mason",   "Matthew", "Michael",  "Noah",
    "Oliver", "Omar",    "Patrick",     "Paul",      "Raj",     "Richard", "Robert",   "Ryan",
    "Samuel", "Steven",  "Thomas",      "Timothy",   "William", "Wei"};

const std::vector<const char*> areaCodes{"217", "309", "312", "618", "630", "708", "773", "815"};

const std::vector<const char*> commercialPlans{
    "Blue Cross Blue Shield", "Aetna",  "UnitedHealthcare", "Cigna", "Humana",
    "Health Alliance",        "Tricare"};

const std::vector<const char*> supplementPlans{"AARP Medicare Supplement", "Blue Cross Medigap",
                                               "Mutual of Omaha Supplement"};

// In cents, so 1000 is a copay of 10 dollars.
const std::vector<qint64> commercialCopays{1000, 1500, 2000, 2500, 3000, 4000};

// Doctors outside the practice, given to about a quarter of the adults as their PCP.
const std::vector<const char*> outsidePcps{"Harlow, James MD", "Singh, Priya MD",
                                           "Delgado, Marco DO", "Fitzgerald, Anne MD"};

// The leading 0 is only a placeholder for the id. addReferringProviders() keeps the ids that the
// database returns, and appointments refer to those.
const std::vector<ReferringProvider> referringProviderRows{
    {0, "Abrams", "Lena", "MD", "Cardiology", "1003817264", "(217) 555-0111"},
    {0, "Bhatt", "Rohan", "MD", "Orthopedic Surgery", "1124093385", "(217) 555-0112"},
    {0, "Castellanos", "Ines", "MD", "Dermatology", "1235670946", "(309) 555-0113"},
    {0, "Dunleavy", "Patrick", "DO", "Gastroenterology", "1346728107", "(312) 555-0114"},
    {0, "Eriksen", "Maja", "MD", "Endocrinology", "1457839268", "(630) 555-0115"},
    {0, "Fairbanks", "Howard", "MD", "Neurology", "1568940329", "(708) 555-0116"},
    {0, "Goldberg", "Miriam", "MD", "Obstetrics and Gynecology", "1679051480", "(773) 555-0117"},
    {0, "Hollis", "Trevor", "DPM", "Podiatry", "1780162541", "(815) 555-0118"},
    {0, "Ibarra", "Sofia", "MD", "Pulmonology", "1881273602", "(217) 555-0119"},
    {0, "Jablonski", "Karl", "MD", "Urology", "1992384763", "(618) 555-0120"},
    {0, "Kwame", "Adjoa", "MD", "Rheumatology", "1013495824", "(312) 555-0121"},
    {0, "Lindqvist", "Erik", "OD", "Optometry", "1124506985", "(630) 555-0122"},
};

// Used twice: as the quick comments on offer, in this order, and as the extra remark that book()
// adds to some appointments.
const std::vector<const char*> commentTexts{"Patient running late",
                                            "Bring insurance card and photo ID",
                                            "Needs a Spanish interpreter",
                                            "Confirmed by phone",
                                            "Left voicemail to confirm",
                                            "Wheelchair accessible room needed",
                                            "Update demographics at check-in",
                                            "Collect balance at check-in"};

// Offered as quick chief complaints, and drawn by book() for visit types that bring no complaint
// of their own.
const std::vector<const char*> chiefTexts{"Annual physical",
                                          "Follow-up hypertension",
                                          "Cough and congestion",
                                          "Low back pain",
                                          "Medication refill",
                                          "Rash",
                                          "Headache",
                                          "Sore throat",
                                          "Follow-up diabetes",
                                          "Knee pain"};

// The little that matching a patient to a visit type needs, kept in memory so that booking does
// not have to read patients back from the database.
struct SeedPatient {
    qint64 id;
    // Whole years on the practice's today, not on the day of the appointment.
    int age;
    bool female;
};

}  // namespace

// The day is passed in rather than read from the clock, so a run can be repeated for the same date
// and seed.
SamplePractice::SamplePractice(QDate today, quint64 seed) : today_(today), seed_(seed) {}

// The Monday of the week before today. On a Wednesday, day 3, it goes back 2 days to this week's
// Monday and then 7 more, so today falls in the second week of the calendar.
QDate SamplePractice::firstDay() const {
    return today_.addDays(1 - today_.dayOfWeek()).addDays(-7);
}

// The last day is included, hence the minus 1: whole weeks from a Monday end on a Sunday. Loops
// over the calendar compare with <= for this reason.
QDate SamplePractice::lastDay() const {
    return firstDay().addDays(weekCount * 7 - 1);
}

// Returns true only when data was written. A database that already holds something is left alone
// and is not treated as an error, unlike in seed().
bool SamplePractice::seedIfEmpty(PracticeDatabase& db) const {
    if (!db.isEmpty()) return false;
    seed(db);
    return true;
}

namespace {

// The state of one seeding run.
class Seeder {
  public:
    // Keeps references to the database and the practice, so both must outlive the run. The random
    // source starts from the seed here and is shared by all the steps.
    Seeder(PracticeDatabase& db, const SamplePractice& practice, quint64 seed)
        : db_(db), practice_(practice), random_(seed) {}

    // The order is required. Bookings need patients, referring ids and type ids; templates must
    // come first so that lunch and other blocked times are known; and the series go before the
    // random appointments, which would otherwise take their slots.
    void run() {
        addQuickComments();
        addReferringProviders();
        addPatients();
        addResources();
        addGroups();
        addTemplates();
        addRecurringSeries();
        addAppointments();
        addRecallsAndTasks();
    }

  private:
    // Positions start at 1 and restart for the second kind, so each kind has its own numbering in
    // the order of its table.
    void addQuickComments() {
        int position = 0;
        for (const char* text : commentTexts) {
            db_.addQuickComment(
                {0, QuickCommentType::Comment, QString::fromUtf8(text), ++position});
        }
        position = 0;
        for (const char* text : chiefTexts) {
            db_.addQuickComment({0, QuickCommentType::Chief, QString::fromUtf8(text), ++position});
        }
    }

    void addReferringProviders() {
        for (const ReferringProvider& r : referringProviderRows) {
            referringIds_.push_back(db_.addReferringProvider(r));
        }
    }

    // The last two digits are padded with zeros, so a draw of 7 gives 555-0107. Numbers from
    // 555-0100 to 555-0199 are set aside for fictional use.
    QString phone() {
        return QStringLiteral("(%1) 555-01%2")
            .arg(QString::fromLatin1(random_.pick(areaCodes)))
            .arg(random_.below(100), 2, 10, QLatin1Char('0'));
    }

    // Draws an age band first and then an age inside it: 20 in 100 patients are under 18, 65 are
    // from 18 to 64 and 15 are from 65 to 95.
    int age() {
        const int band = random_.below(100);
        if (band < 20) return random_.between(0, 17);
        if (band < 85) return random_.between(18, 64);
        return random_.between(65, 95);
    }

    // Returns an amount in cents, or 0 when the chance fails. A draw of 42 dollars and 7 cents
    // gives 42 * 100 + 7 = 4207.
    qint64 balance(int chance, int maxDollars) {
        return random_.percent(chance)
                   ? qint64{random_.between(5, maxDollars)} * 100 + random_.below(100)
                   : 0;
    }

    void addPatients() {
        // These must match the provider names in resourcePlans(), as the PCP is stored as text.
        // The pediatrician is left out because she is assigned to children directly below.
        const std::vector<QString> practicePcps{
            QStringLiteral("Moreno, Alice MD"), QStringLiteral("Okafor, Benjamin DO"),
            QStringLiteral("Whitfield, Dana NP"), QStringLiteral("Brooks, Evan PA-C")};
        for (int i = 0; i < SamplePractice::patientCount; ++i) {
            Patient p;
            // Ids are assigned here and run on from 1001, in step with the chart numbers from
            // CH100101.
            p.id = 1001 + i;
            const bool female = random_.percent(52);
            p.sex = female ? QStringLiteral("F") : QStringLiteral("M");
            p.firstName = QString::fromUtf8(random_.pick(female ? femaleNames : maleNames));
            p.lastName = QString::fromUtf8(random_.pick(lastNames));
            if (random_.percent(60)) p.middleInitial = QChar(u'A' + random_.below(26));
            const int years = age();
            // Going back the full years and then 1 to 364 days more makes the age exactly this
            // number today: with 10 years and 364 days the eleventh birthday is still to come.
            p.dateOfBirth = practice_.today().addYears(-years).addDays(-random_.between(1, 364));
            p.chartNumber = QStringLiteral("CH%1").arg(100101 + i);

            if (random_.percent(94)) p.homePhone = phone();
            // Work numbers go only to patients from 18 to 66, and an extension is drawn only when
            // there is a work number.
            if (years >= 18 && years < 67 && random_.percent(55)) {
                p.workPhone = phone();
                if (random_.percent(40))
                    p.workPhoneExt = QString::number(random_.between(100, 4999));
            }
            if (random_.percent(50)) {
                p.otherPhone = phone();
                if (random_.percent(5)) p.otherPhoneExt = QString::number(random_.between(10, 99));
            }

            // Coverage follows age. From 65 on everyone has Medicare, and 60 in 100 also get a
            // supplement plan as secondary insurance.
            if (years >= 65) {
                p.primaryInsurance = {QStringLiteral("Medicare"), random_.percent(96), 0};
                if (random_.percent(60)) {
                    p.secondaryInsurance = {QString::fromUtf8(random_.pick(supplementPlans)),
                                            random_.percent(90), 0};
                }
            } else if (random_.percent(years < 18 ? 35 : 7)) {
                // Reached only below 65: 35 in 100 children and 7 in 100 adults. Half of them have
                // a copay of 300 cents, the others none.
                p.primaryInsurance = {QStringLiteral("Medicaid"), random_.percent(85),
                                      random_.percent(50) ? 300 : 0};
            } else if (random_.percent(95)) {
                // Takes 95 in 100 of those left. The rest keep empty insurance fields, which for
                // adults under 65 is 0.93 * 0.05, or about 5 in 100.
                p.primaryInsurance = {QString::fromUtf8(random_.pick(commercialPlans)),
                                      random_.percent(88), random_.pick(commercialCopays)};
                if (random_.percent(10)) {
                    p.secondaryInsurance = {QString::fromUtf8(random_.pick(commercialPlans)),
                                            random_.percent(80), 0};
                }
            }

            if (years < 18) {
                p.pcp = QStringLiteral("Nguyen, Carla MD");
            } else {
                p.pcp = random_.percent(75) ? random_.pick(practicePcps)
                                            : QString::fromUtf8(random_.pick(outsidePcps));
            }
            // About a third of the patients owe something. The chance falls from 100 to 10 across
            // the four amounts, so each of these patients has a 30-day balance while older debt
            // grows rarer.
            if (random_.percent(35)) {
                p.balance30Cents = balance(100, 250);
                p.balance60Cents = balance(40, 180);
                p.balance90Cents = balance(20, 150);
                p.balance180Cents = balance(10, 400);
            }
            // A few patients carry an RHC date, which the panel announces.
            if (i % 60 == 17) p.rhcDate = practice_.today().addDays(-random_.between(3, 60));
            // The id is padded to five digits, so patient 1001 becomes PH01001.
            if (random_.percent(15))
                p.photoId = QStringLiteral("PH%1").arg(p.id, 5, 10, QLatin1Char('0'));

            db_.addPatient(p);
            // Must follow the creation of the patient, with the same id, age and sex, since later
            // steps choose patients from this list alone.
            patients_.push_back({p.id, years, female});
        }
    }

    // Writes each resource with its hours and visit types, and records the type ids for book().
    void addResources() {
        for (const ResourcePlan& plan : resourcePlans()) {
            db_.addResource(
                {plan.id, QString::fromUtf8(plan.name), plan.kind, QString::fromLatin1(plan.code)});
            for (const DayHours& h : plan.hours) {
                db_.setBusinessHours({plan.id, h.weekday, timeOf(h.open), timeOf(h.close)});
            }
            int position = 0;
            for (const TypePlan& t : plan.types) {
                AppointmentType type;
                type.resourceId = plan.id;
                type.caption = QString::fromUtf8(t.caption);
                // With a duration of 0 the field keeps its default, which leaves the length to the
                // slot interval.
                if (t.duration > 0) type.durationMinutes = t.duration;
                type.defaultComment = QString::fromUtf8(t.comment);
                type.defaultChiefComplaint = QString::fromUtf8(t.chief);
                type.position = ++position;
                // Appended in plan order, so the type at index i of the plan has its database id
                // at index i here. Skipping or sorting types in this loop would attach wrong types
                // to appointments.
                typeIds_[plan.id].push_back(db_.addAppointmentType(type));
            }
        }
    }

    // Writes each group with its members, default slots and one view. Resources must already
    // exist, as the members refer to them by id.
    void addGroups() {
        int position = 0;
        for (const GroupPlan& g : groupPlans()) {
            db_.addGroup({g.id, QString::fromUtf8(g.name), g.isDefault, ++position});
            int slot = 0;
            for (const GroupPlan::Member& m : g.members) {
                // Raised before use, so slots count from 1. The same number serves as member
                // position and default slot, which opens the group in its listed order.
                ++slot;
                GroupMembership membership;
                membership.groupId = g.id;
                membership.resourceId = m.resourceId;
                membership.category = QString::fromUtf8(m.category);
                membership.subCategory = QString::fromUtf8(m.subCategory);
                membership.position = slot;
                db_.addMembership(membership);
                GroupDefault groupDefault;
                groupDefault.groupId = g.id;
                groupDefault.resourceId = m.resourceId;
                groupDefault.slotNumber = slot;
                db_.addGroupDefault(groupDefault);
            }
            // One view per group, under the group's own id. The first group shows 4 of its 8
            // members at a time.
            GroupView view;
            view.id = g.id;
            view.groupId = g.id;
            view.visibleCount = g.visible;
            view.totalCount = static_cast<int>(g.members.size());
            db_.addGroupView(view);
        }
    }

    // Returns null when the resource is closed that day, and callers then skip the day. The
    // pointer leads into the plan's own list and is valid only while that plan lives.
    static const DayHours* hoursOn(const ResourcePlan& plan, QDate day) {
        for (const DayHours& h : plan.hours) {
            if (h.weekday == day.dayOfWeek()) return &h;
        }
        return nullptr;
    }

    // Every block becomes a template in the database, but only a blocking one is also remembered
    // for isFree(). Appointments can therefore be booked over office hours or a "New Patients"
    // block, but not over lunch.
    void addBlock(qint64 resourceId, QDate day, int begin, int end, const QString& description,
                  const QString& color, bool blocks) {
        db_.addTemplate({0, resourceId, QDateTime(day, timeOf(begin)), QDateTime(day, timeOf(end)),
                         description, color, blocks});
        if (blocks) blocked_[{resourceId, day}].push_back({begin, end});
    }

    void addTemplates() {
        // One provider is away for a whole day in the last week.
        const QDate awayDay = practice_.firstDay().addDays(3 * 7 + 4);
        // Days run in the outer order of resources, and each open day gets its general hours
        // first, then lunch, then the weekly blocks.
        for (const ResourcePlan& plan : resourcePlans()) {
            for (QDate day = practice_.firstDay(); day <= practice_.lastDay();
                 day = day.addDays(1)) {
                const DayHours* h = hoursOn(plan, day);
                if (!h) continue;
                // The date is 3 * 7 + 4 = 25 days after a Monday, so a Friday, on which this
                // provider works. One blocking entry covers the whole day and replaces the usual
                // hours and lunch, so nothing gets booked.
                if (plan.id == 104 && day == awayDay) {
                    addBlock(plan.id, day, h->open, h->close, QStringLiteral("Out of Office"),
                             QStringLiteral("#FF9999"), true);
                    continue;
                }
                // Does not block, as it spans the whole working day and would otherwise leave no
                // time for appointments.
                addBlock(plan.id, day, h->open, h->close,
                         plan.kind == ResourceKind::Room ? QStringLiteral("Available")
                                                         : QStringLiteral("Office Hours"),
                         QString::fromLatin1(officeColor), false);
                if (h->lunchEnd > 0) {
                    addBlock(plan.id, day, h->lunchBegin, h->lunchEnd,
                             plan.kind == ResourceKind::Room ? QStringLiteral("Cleaning")
                                                             : QStringLiteral("Lunch"),
                             QString::fromLatin1(lunchColor), true);
                }
                // Weekly blocks appear only on days the resource is open. Their times are not
                // compared with the hours, so the plan has to keep them inside.
                for (const WeeklyBlock& b : plan.blocks) {
                    if (b.weekday != day.dayOfWeek()) continue;
                    addBlock(plan.id, day, b.begin, b.end, QString::fromUtf8(b.description),
                             QString::fromLatin1(b.color), b.blocks);
                }
            }
        }
    }

    // Checks a span against both blocked and booked time. The end is exclusive: 10:00 to 10:15
    // leaves 10:15 free, while 10:00 to 10:30 collides with 10:15 to 11:00. Opening hours are not
    // checked here.
    bool isFree(qint64 resourceId, QDate day, int begin, int end) const {
        for (const auto* table : {&blocked_, &booked_}) {
            const auto found = table->find({resourceId, day});
            if (found == table->end()) continue;
            for (const auto& [b, e] : found->second) {
                // Two spans overlap when each begins before the other ends.
                if (b < end && e > begin) return false;
            }
        }
        return true;
    }

    // Draws patients until one fits, up to 200 times. The list must not be empty. The returned
    // reference stays valid because the list no longer grows once addPatients() is done.
    const SeedPatient& patientFor(Who who) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const SeedPatient& p = random_.pick(patients_);
            const bool fits = who == Who::Anyone || (who == Who::Adults && p.age >= 18) ||
                              (who == Who::Children && p.age < 18) ||
                              (who == Who::Women && p.female && p.age >= 18) ||
                              (who == Who::Teens && p.age >= 12 && p.age <= 22);
            if (fits) return p;
        }
        // Ends the search when no draw fitted, so a table without a suitable patient cannot hang
        // the run. This patient need not match the requested group.
        return patients_.front();
    }

    // Chooses a status that is plausible for the date, as if today had reached about midday. The
    // number is drawn once, before any branch, so each call uses one draw whatever the day.
    AppointmentStatus statusFor(QDate day, int begin) {
        const QDate today = practice_.today();
        const int r = random_.below(100);
        // Past visits are settled: 82 in 100 checked out, 9 missed and 9 cancelled.
        if (day < today) {
            if (r < 82) return AppointmentStatus::CheckedOut;
            return r < 91 ? AppointmentStatus::NoShow : AppointmentStatus::Cancelled;
        }
        // Today goes by start time. After 4 in 100 cancelled, visits before 11:00 are over, those
        // before 13:00 are checked in, and later ones are still confirmed or scheduled.
        if (day == today) {
            if (r < 4) return AppointmentStatus::Cancelled;
            if (begin < at(11))
                return r < 94 ? AppointmentStatus::CheckedOut : AppointmentStatus::NoShow;
            if (begin < at(13)) return AppointmentStatus::CheckedIn;
            return r < 60 ? AppointmentStatus::Confirmed : AppointmentStatus::Scheduled;
        }
        // Future visits are never checked in. Within two days 55 in 100 are confirmed, since 5 of
        // the 60 values are already used for cancellations; further ahead only the values 5, 6 and
        // 7 are.
        if (r < 5) return AppointmentStatus::Cancelled;
        if (today.daysTo(day) <= 2) {
            return r < 60 ? AppointmentStatus::Confirmed : AppointmentStatus::Scheduled;
        }
        return r < 8 ? AppointmentStatus::Confirmed : AppointmentStatus::Scheduled;
    }

    // Writes one appointment and marks its time as taken. It does not test for a free slot;
    // callers do that first, with the same length. The series id is empty for a single visit.
    qint64 book(const ResourcePlan& plan, std::size_t typeIndex, QDate day, int begin,
                const SeedPatient& patient, std::optional<qint64> recurrence) {
        const TypePlan& type = plan.types[typeIndex];
        // The fallback of 15 must equal the one the callers use, or the span they checked would
        // differ from the span booked.
        const int length = type.duration > 0 ? type.duration : 15;
        Appointment a;
        a.resourceId = plan.id;
        a.start = QDateTime(day, timeOf(begin));
        a.end = QDateTime(day, timeOf(begin + length));
        a.patientId = patient.id;
        a.status = statusFor(day, begin);
        a.recurrenceId = recurrence;
        a.appointmentTypeId = typeIds_[plan.id][typeIndex];
        a.chiefComplaint = QString::fromUtf8(type.chief);
        // The type's own complaint wins. Only a type without one, such as a follow-up, gets a
        // random text, in 70 of 100 cases.
        if (a.chiefComplaint.isEmpty() && random_.percent(70)) {
            a.chiefComplaint = QString::fromUtf8(random_.pick(chiefTexts));
        }
        a.comments = QString::fromUtf8(type.comment);
        if (random_.percent(15)) {
            const QString extra = QString::fromUtf8(random_.pick(commentTexts));
            // Keeps the type's instruction in front, as in "Fasting labs.  Confirmed by phone".
            a.comments = a.comments.isEmpty() ? extra : a.comments + QStringLiteral(".  ") + extra;
        }
        if (random_.percent(type.procedure ? 60 : 3)) {
            a.priorAuthNumber = QStringLiteral("PA%1").arg(random_.between(1000000, 9999999));
        }
        // Recognised by caption, so renaming that type in the plans would drop its referral chance
        // from 70 to 5 in 100.
        const bool isNew = QString::fromUtf8(type.caption) == QStringLiteral("New Patient");
        if (random_.percent(isNew ? 70 : type.procedure ? 50 : 5)) {
            a.referringProviderId = random_.pick(referringIds_);
        }
        const qint64 id = db_.bookAppointment(a);
        // Recorded whatever the status is, so a cancelled or missed visit also keeps its time from
        // being booked again.
        booked_[{plan.id, day}].push_back({begin, begin + length});
        return id;
    }

    // Fixed to US English so that the stored text does not change with the computer's locale; 900
    // minutes reads as 3:00 PM.
    static QString englishTime(int minute) {
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(timeOf(minute), QStringLiteral("h:mm AP"));
    }

    // Books the weekly series, each for one patient at a fixed time, while the calendar holds only
    // templates.
    void addRecurringSeries() {
        // The week counts from 0 at the first calendar day, so 1 is the current week. The weekday
        // is Qt's, with 1 for Monday.
        struct Series {
            qint64 resourceId;
            const char* type;
            int weekday;
            int begin;
            int firstWeek;
            int times;
        };
        const std::vector<Series> series{{104, "Allergy Injection", 2, at(10), 0, 4},
                                         {104, "Allergy Injection", 4, at(15), 0, 4},
                                         {106, "Nurse Visit", 1, at(8), 0, 4},
                                         {102, "Chronic Care", 3, at(9), 0, 4},
                                         {108, "Joint Injection", 5, at(10), 1, 3},
                                         {101, "Follow-up", 1, at(16), 0, 4}};
        const std::vector<ResourcePlan> plans = resourcePlans();
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        for (const Series& s : series) {
            // Each row must name a resource and a caption that exist in resourcePlans(), because
            // both search results are used directly.
            const auto plan = std::find_if(plans.begin(), plans.end(), [&](const ResourcePlan& r) {
                return r.id == s.resourceId;
            });
            const auto type =
                std::find_if(plan->types.begin(), plan->types.end(), [&](const TypePlan& t) {
                    return QString::fromUtf8(t.caption) == QString::fromUtf8(s.type);
                });
            const std::size_t typeIndex = static_cast<std::size_t>(type - plan->types.begin());
            // Chosen once, outside the week loop, so the whole series belongs to one patient.
            const SeedPatient& patient = patientFor(type->who);
            // Stored before the visits, which need its id. The first row reads "Weekly on Tuesday
            // at 10:00 AM, 4 times".
            const qint64 recurrence =
                db_.addRecurrence({0, QStringLiteral("Weekly on %1 at %2, %3 times")
                                          .arg(english.dayName(s.weekday), englishTime(s.begin))
                                          .arg(s.times)});
            for (int week = s.firstWeek; week < s.firstWeek + s.times; ++week) {
                // Week 1 and weekday 3 give 7 + 3 - 1 = 9 days after the first Monday, the
                // Wednesday of the second week.
                const QDate day = practice_.firstDay().addDays(week * 7 + s.weekday - 1);
                const int length = type->duration > 0 ? type->duration : 15;
                // A week whose time is taken is left out rather than moved. None of the present
                // rows meets a block or another series, so they are booked in full.
                if (!isFree(s.resourceId, day, s.begin, s.begin + length)) continue;
                book(*plan, typeIndex, day, s.begin, patient, recurrence);
            }
        }
    }

    // Picks an index in proportion to the weights, whose sum must be above zero. With weights 2,
    // 6, 2, 3, 2 a draw of 7 becomes 5 and then -1, which selects index 1.
    std::size_t pickType(const ResourcePlan& plan) {
        int total = 0;
        for (const TypePlan& t : plan.types) total += t.weight;
        int r = random_.below(total);
        for (std::size_t i = 0; i < plan.types.size(); ++i) {
            r -= plan.types[i].weight;
            if (r < 0) return i;
        }
        return 0;
    }

    // Walks each open day from opening to closing and, at each free step, decides by chance
    // whether a visit starts there.
    void addAppointments() {
        constexpr int step = 15;
        for (const ResourcePlan& plan : resourcePlans()) {
            for (QDate day = practice_.firstDay(); day <= practice_.lastDay();
                 day = day.addDays(1)) {
                const DayHours* h = hoursOn(plan, day);
                if (!h) continue;
                int t = h->open;
                while (t + step <= h->close) {
                    // A miss leaves a gap of one step, which is how the free slots in the calendar
                    // arise.
                    if (!random_.percent(plan.fillPercent)) {
                        t += step;
                        continue;
                    }
                    const std::size_t typeIndex = pickType(plan);
                    const TypePlan& type = plan.types[typeIndex];
                    const int length = type.duration > 0 ? type.duration : step;
                    // A visit that would run past closing or into taken time is dropped, not
                    // swapped for a shorter type. A 60-minute visit at 11:15 fails before a lunch
                    // at 12:00. Days are therefore somewhat emptier than the fill percentage
                    // suggests.
                    if (t + length > h->close || !isFree(plan.id, day, t, t + length)) {
                        t += step;
                        continue;
                    }
                    book(plan, typeIndex, day, t, patientFor(type.who), std::nullopt);
                    // Rounds the length up to whole steps so that starts stay on the quarter hour:
                    // 20 minutes gives (20 + 14) / 15 * 15 = 30, and 45 stays 45.
                    t += (length + step - 1) / step * step;
                }
            }
        }
    }

    // Patients due back in the coming weeks, and the office's open messages.
    void addRecallsAndTasks() {
        const std::vector<const char*> reasons{"Annual physical", "Follow-up visit",
                                               "Lab results review", "Immunization due",
                                               "Well-child check"};
        for (int i = 0; i < 14; ++i) {
            const SeedPatient& p = random_.pick(patients_);
            Recall r;
            r.patientId = p.id;
            // Covers the five providers, 101 to 105, and no room. The other recalls name no
            // resource.
            if (random_.percent(60)) r.resourceId = 101 + random_.below(5);
            // Reaches from 10 days ago to 40 days ahead, so the list can hold overdue recalls as
            // well as coming ones.
            r.dueDate = practice_.today().addDays(random_.between(-10, 40));
            r.reason = QString::fromUtf8(p.age < 18 && random_.percent(50) ? "Well-child check"
                                                                           : random_.pick(reasons));
            db_.addRecall(r);
        }
        const std::vector<std::pair<const char*, const char*>> tasks{
            {"Call back about lab results", "Wants the results read over the phone"},
            {"Prior authorization pending", "Insurance asked for the visit notes"},
            {"Update insurance card", "New card at the next visit"},
            {"Order exam table paper", ""}};
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            OfficeTask t;
            // The last task concerns the office and not a patient, so it stays without one. A new
            // patient task must be added before it.
            if (i + 1 < tasks.size()) t.patientId = random_.pick(patients_).id;
            t.subject = QString::fromUtf8(tasks[i].first);
            t.details = QString::fromUtf8(tasks[i].second);
            // Each task is a day older than the one before: the first dates from 8:15 today, the
            // fourth from three days ago.
            t.createdAt = QDateTime(practice_.today().addDays(-static_cast<int>(i)), QTime(8, 15));
            db_.addTask(t);
        }
    }

    using DayKey = std::pair<qint64, QDate>;
    using Spans = std::vector<std::pair<int, int>>;

    PracticeDatabase& db_;
    const SamplePractice& practice_;
    // The single source of chance. An added or removed draw shifts all that follow, and so changes
    // the data for the same seed.
    SeededRandom random_;
    // Filled by addPatients() and only read afterwards.
    std::vector<SeedPatient> patients_;
    std::vector<qint64> referringIds_;
    // Type ids by resource id, in the order of the plan's types.
    std::map<qint64, std::vector<qint64>> typeIds_;
    // Blocking template spans per resource and day, in minutes since midnight with the end
    // exclusive.
    std::map<DayKey, Spans> blocked_;
    // Booked spans in the same form, kept apart from the blocked ones but checked together with
    // them by isFree().
    std::map<DayKey, Spans> booked_;
};

}  // namespace

// Throws a DatabaseError when the database holds anything, since the fixed ids are meant for an
// empty one. Callers that accept existing data use seedIfEmpty().
void SamplePractice::seed(PracticeDatabase& db) const {
    if (!db.isEmpty()) {
        throw DatabaseError(QStringLiteral("The sample practice goes only into an empty database"));
    }
    // The whole run is one transaction. The Seeder lives only for this call, so each run starts
    // again from the same seed with empty lists.
    db.inTransaction([&] { Seeder(db, *this, seed_).run(); });
}

}  // namespace ebron::frontdesk
