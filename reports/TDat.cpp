// The aggregation operations of TDat, one per form; each form's module holds the work.
#include "Form1_2.h"
#include "Form1_3.h"
#include "Form1_5.h"
#include "Form2_1.h"
#include "Form2_2.h"
#include "Form3_1.h"
#include "ReportRun.h"

// Forwards the run context unchanged to the form's free function; every Calc_ member below does
// only this, so a form's calculation is changed in its own module, not here.
void TDat::Calc_Form1_2(RunContext &context) {
    calcForm1_2(context);
}

void TDat::Calc_Form1_3(RunContext &context) {
    calcForm1_3(context);
}

void TDat::Calc_Form1_4(RunContext &context) {
    calcForm1_4(context);
}

void TDat::Calc_Form1_5(RunContext &context) {
    calcForm1_5(context);
}

void TDat::Calc_Form1_6(RunContext &context) {
    calcForm1_6(context);
}

void TDat::Calc_Form2_1(RunContext &context) {
    calcForm2_1(context);
}

// The scope, construction class and inspector name go through as given, with the same context.
void TDat::Calc_Form2_2(RunContext &context, GradingScope scope, const QString &constructionClass,
                        const QString &inspectorName) {
    calcForm2_2(context, scope, constructionClass, inspectorName);
}

// The department scope goes through as given.
void TDat::Calc_Form3_1(RunContext &context, DepartmentScope scope) {
    calcForm3_1(context, scope);
}
