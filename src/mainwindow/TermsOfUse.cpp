/*
 * Supplies the terms of use as one fixed text built into the program, so that showing them needs
 * no file, no database and no connection, and nothing can fail for want of one.
 */
#include "mainwindow/frmTerms.h"

namespace qv {

// Takes no input and returns the same text at each call. Nothing is filled in at run time, so a
// change of wording is made in the literal itself and reaches people with the next build. Several
// passages describe how the program behaves and have to follow it when it changes: section 3 says
// that passwords do not encrypt the data, section 11 says where account secrets are kept, and
// section 16 quotes the caption of an item in the Help menu.
QString TermsOfUseText()
{
    // In a raw string, quotes, brackets and backslashes stand as typed, and only a closing bracket
    // followed by TERMS and a quote ends it. Line breaks count as text: the title follows the
    // opening bracket directly so that no blank line comes first, and the result ends with a line
    // break. Each paragraph is one long line, which leaves the wrapping to whatever shows it; a
    // break put in for neatness would show. Section numbers are typed by hand, so a new section
    // means renumbering those after it. Section 13 names other sections by subject, so their
    // subjects must stay recognisable.
    return QStringLiteral(R"TERMS(Terms of Use

Please read these terms of use carefully before you use Quorvane (the "Program") and the web site, the exchange pages and the online account that belong to it (together, the "Services"). By installing or using the Program or the Services you agree to be bound by these terms. If you do not agree to them, do not install or use the Program and do not use the Services.

1. General information only; no medical or fitness advice

The Program is a personal log. It helps you record and review your strength training, aerobic training, other sports activities, the foods you eat, your body weight and measurements, your wellness, your medications and readings, and your personal goals. Everything the Program shows, calculates, suggests or prints is general information about nutrition, strength training, aerobic training and sports activities. It is not medical advice, it is not a diagnosis, and it is not a personal fitness or nutrition prescription.

Calculated values such as calories burned, metabolic rate, body-mass index, body-fat percentage, lean body mass, heart-rate zones, training percentages, one-repetition maximums, weight-loss plans, diet targets and nutrient totals are estimates produced by general formulas and by the figures that you and others have entered. They can differ considerably from your real values. Food and exercise data in the libraries may be incomplete, out of date or wrong. The health questionnaire of the Program is an aid for a conversation with your physician and does not replace an examination.

Nothing in the Program or the Services creates a relationship between you and a physician, dietitian, trainer or other health professional. Do not disregard professional advice, and do not delay seeking it, because of anything you have read in the Program or the Services.

2. See your physician first

Consult your physician before you begin any exercise programme, before you change the intensity of your training, and before you change your diet, in particular if you are pregnant or nursing, if you are under eighteen years of age, if you take medication, or if you have or have had a heart condition, high blood pressure, diabetes, joint or back problems, an eating disorder or any other medical condition. Stop exercising at once and seek medical help if you feel pain, pressure in the chest, dizziness, faintness or shortness of breath beyond what you would expect from the effort.

The medication reminders of the Program are a convenience only. They depend on your computer running, on the Program being open and on the settings you have made. Never rely on them as the only way to take a medication at the right time and in the right dose; follow the instructions of your physician and pharmacist.

3. Your use of the Program

You may install the Program and use it for your own personal, non-commercial purposes, and you may keep the logs of other members of your household in it with their consent. You are responsible for the accuracy of what you enter, for keeping your computer and your data safe, and for making regular copies of your database files. The Program offers a backup of its databases; use it. The passwords that the Program lets you set keep other users of the same computer from opening the Program or from removing a user by mistake. They are not a protection against a person who has access to your files, and they do not encrypt your data.

You may not sell, rent, lend or sublicense the Program; remove or change any notice of ownership in it; or use the Program or the Services in a way that breaks the law or infringes the rights of others.

4. Exclusion of warranties

The Program and the Services are provided "as is" and "as available", with all faults and without warranty of any kind. To the fullest extent that the law allows, the publisher of the Program and its contributors disclaim all warranties, express or implied, including the implied warranties of merchantability, of fitness for a particular purpose, of accuracy, of quiet enjoyment and of non-infringement. No warranty is given that the Program or the Services will meet your requirements, will run without interruption or error, that defects will be corrected, or that the Services are free of viruses or other harmful components. Some jurisdictions do not allow the exclusion of implied warranties, so some of these exclusions may not apply to you.

5. Limitation of liability

To the fullest extent that the law allows, neither the publisher of the Program nor any of its contributors, suppliers or distributors is liable for any direct, indirect, incidental, special, consequential or exemplary damages arising out of or in connection with the Program, the Services, or the information they contain, including damages for personal injury, loss of health, loss of data, loss of profits or interruption of use, even if advised of the possibility of such damages. You use the Program, follow any exercise or diet plan, and act on any calculated value entirely at your own risk.

Where liability cannot be excluded by law, it is limited to the amount that you paid for the Program, if anything, during the twelve months before the event that gave rise to the claim. Nothing in these terms limits liability for death or personal injury caused by negligence, for fraud, or for any other liability that cannot be limited under the applicable law.

6. Information from other sources

The food, nutrient, recipe, exercise, workout and training-plan libraries of the Program, and the pages of the exchange, contain information that comes from other sources: from public nutrient databases, from other users of the Program, and from third parties. Such information is offered as it was received. The publisher does not check it, does not endorse it, and is not responsible for its accuracy, completeness or legality, nor for any web site of a third party to which the Program or the Services link. A link is given for your convenience and does not mean that the publisher approves of the linked site or its content.

7. Ownership of the content

The Program, its design, its texts, its help pages, its pictures, its sounds and its libraries as delivered, and the pages of the Services, are protected by copyright and other laws and belong to the publisher or to its licensors. You may view, print and download the content for your own personal, non-commercial use, provided that you keep every notice of copyright and ownership. You may not copy, publish, distribute, transmit, adapt or sell any part of the content, or create works derived from it, without prior written permission.

The logs you keep in the Program belong to you. The Program stores them in database files on your computer, in the data folder that you choose. The publisher has no access to them unless you send them through the Services yourself.

8. Reporting an infringement of your rights

If you believe that content offered in the Program or through the Services infringes your copyright or another right in a work of yours, please send a written notice through the contact page of the web site. The notice should contain: a description of the work that you claim is infringed; a description of where the content that you claim is infringing can be found; your name, address, telephone number and e-mail address; a statement that you believe in good faith that the use is not authorised by the owner of the right, its agent or the law; and a statement, made under penalty of perjury, that the information in your notice is accurate and that you are the owner of the right or are authorised to act on the owner's behalf, with your physical or electronic signature. The publisher will remove or disable access to content that is shown to infringe, and may end the access of users who repeatedly infringe the rights of others.

9. Names and marks

The name Quorvane, its logos and the names of its services are marks of the publisher. Other names of products and companies mentioned in the Program may be marks of their owners. You may not use any of these marks without the prior written permission of their owner, except to refer truthfully to the Program.

10. Contributions to the web site and the exchange

When you share a workout, a recipe, a photograph, a training plan or any other material through the Services (a "Contribution"), you confirm that it is your own work or that you have the right to share it, that it is accurate to the best of your knowledge, and that it does not infringe the rights of any person, is not unlawful, defamatory, obscene or offensive, and contains no harmful code. You keep the ownership of your Contribution. You grant the publisher a worldwide, royalty-free, non-exclusive and perpetual licence to use, copy, adapt, publish and distribute your Contribution as part of the Services, and to let other users of the Program download it and use it for their personal purposes. The publisher may refuse, edit or remove any Contribution at any time and without giving a reason, and is not obliged to keep a copy of it.

Do not include in a Contribution any personal information about yourself or others that you do not want to make public, such as health information, addresses or telephone numbers.

11. Your account

Some Services require an online account. You are responsible for keeping your user name and password confidential, for every activity that happens under your account, and for logging out at the end of each session on a shared computer. Tell the publisher at once through the contact page if you learn of any unauthorised use of your account or of any other breach of security. The publisher is not liable for any loss that results from another person using your password or account, with or without your knowledge. The Program keeps the secrets of an online account in the protected store of your desktop where one is available, and never in its settings file.

12. Indemnification

You agree to defend, indemnify and hold harmless the publisher, its contributors, suppliers and distributors against any claim, damage, loss, liability, cost or expense, including reasonable legal fees, that arises from your use of the Program or the Services, from your Contributions, or from your breach of these terms.

13. Termination

These terms apply until they are ended by you or by the publisher. You may end them at any time by uninstalling the Program, deleting all copies of it, and ceasing to use the Services. The publisher may suspend or end your access to the Services at any time, with or without notice, if you breach these terms or if the Services are withdrawn. The sections on the exclusion of warranties, the limitation of liability, the ownership of the content, indemnification and the applicable law survive the end of these terms. Ending these terms does not delete the databases on your computer; the logs in them remain yours.

14. Changes to these terms and to the Services

The publisher may change these terms from time to time. The terms that come with a version of the Program apply to that version; the terms published on the web site apply to the Services. Continuing to use the Services after a change has been published means that you accept the changed terms. The publisher may change, suspend or withdraw any part of the Services, including the exchange pages and the online account, at any time.

15. Applicable law

These terms are governed by the laws of the place where the publisher has its registered seat, without regard to its rules on the conflict of laws. The courts of that place have exclusive jurisdiction over any dispute arising from these terms, the Program or the Services, unless the mandatory law of the country in which you live as a consumer gives you the right to bring proceedings in its courts. If any provision of these terms is held to be invalid or unenforceable, it is limited to the minimum extent necessary, and the other provisions remain in full force. A failure to enforce a provision is not a waiver of it. These terms are the whole agreement between you and the publisher about the Program and the Services, and they replace any earlier agreement on the same subject.

16. Contact

Questions about these terms, notices of infringement and reports of misuse of an account can be sent through the contact page of the web site, which the Help menu of the Program opens under "Quorvane Support...".
)TERMS");
}

} // namespace qv
