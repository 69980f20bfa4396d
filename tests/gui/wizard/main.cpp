// Runs the tests of the new-project wizard, the project settings and the
// colour picker.
#include <QApplication>

int RunWizardFrameworkTests(int argc, char** argv);
int RunNewProjectWizardTests(int argc, char** argv);
int RunFileDropListTests(int argc, char** argv);
int RunProjectSettingsTests(int argc, char** argv);
int RunColourPickerTests(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  for (auto run : {RunWizardFrameworkTests, RunNewProjectWizardTests, RunFileDropListTests,
                   RunProjectSettingsTests, RunColourPickerTests})
    status |= run(argc, argv);
  return status;
}
